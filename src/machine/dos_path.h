#pragma once
// DOS path names on the machine's one drive, C:. A name as a program
// gives it (drive letter or not, "\" or "/", "." and "..", any case, name
// parts longer than 8.3 cut as DOS cuts them) becomes the list of its
// components from the root of the drive, in capitals. A path cannot leave
// the drive: another drive letter, ".." above the root, a character DOS
// does not allow, or a device name other than CON, NUL and PRN give a DOS
// error code and nothing else.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TDosDevice : uint8_t { None, Con, Nul, Prn };

struct TDosPath {
  std::vector<std::string> Components;  // from the root; empty for the root itself
  TDosDevice Device = TDosDevice::None;
};

// 0 and path, or a DOS error code (3 path not found, 2 file not found for
// a bad last component, 5 a device the drive does not have). currentDir
// is the drive's current directory as DOS keeps it ("KURS\TEIL1", no
// leading "\"). Wildcards are allowed in the last component only when
// wildcards is true.
uint16_t ResolveDosPath(std::string_view name, std::string_view currentDir, bool wildcards, TDosPath& path);

// The components joined with "\" (no leading one), as DOS keeps a current
// directory.
std::string JoinDosPath(const std::vector<std::string>& components);

// The 8.3 form of a host name as DOS shows it (capitals), or empty when
// the name is no valid DOS name.
std::string DosNameOf(std::string_view hostName);

// The eleven bytes of a name in a directory entry or an FCB: the name
// padded to 8 with blanks, the extension to 3; "*" fills with "?".
std::string PaddedName(std::string_view name);
