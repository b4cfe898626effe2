#pragma once
// Examination of a file specification, the base of program lookup and of
// the choice of the swap directory.
//
// On POSIX a name carries no drive (fsDrive and the result -4 never
// arise), names have no 8.3 limits (the extension is the text from the
// last dot of the name on, a leading dot belongs to the name), "\" counts
// as "/" and the directory part may be as long as PATH_MAX. Critical
// errors are input/output errors of the file system.
#include <string>

#include "platform/dos/file_system.h"

enum : int {
  fsWildcards = 0x0001,
  fsExtension = 0x0002,
  fsName = 0x0004,
  fsDirectory = 0x0008,
  fsDrive = 0x0010,
  fsExists = 0x0020,
  fsReadOnly = 0x0100,
  fsIsDirectory = 0x1000,
};

// Option bit: a directory of the given name does not count as found.
constexpr int kSpecNoDirectories = 1;

struct TFileSpecParts {
  std::string Drive;  // always empty on POSIX
  std::string Dir;    // absolute, ends in "/"
  std::string Name;   // as written
  std::string Ext;    // as written, with its dot
  std::string Full;   // Dir and the name found (its real case), or as written
};

// The flag word, or -1 (current directory unreadable), -2 (directory
// missing or unreadable), -3 (bad dot sequence), -5 (directory too long),
// -6 (critical error); on a negative result Full is empty.
int ParseFileSpec(TFileSystem& fileSystem, const std::string& spec, int option, TFileSpecParts& parts);
