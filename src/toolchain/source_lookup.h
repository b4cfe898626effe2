#pragma once
// Where the file that a tool's message names lies on the host.
//
// A DOS tool run through DOSBox names files on the drives of its run:
// "E:\MAKROS\IO.INC", "E:FEHLER.ASM" (every drive's current directory is
// its root), or relative to C:\, the current directory it ran in; ".."
// stops at a drive's root, as in DOS. With that run's drive table known,
// the drive's host directory is taken. Without it (an older INFO.DPA, the
// error file) C: is the current directory, then the directory the tool ran
// in, then the other directories given (the edit windows', SourceFile's)
// are tried for the same path.
//
// A native tool names host paths, relative to the directory it ran in;
// without a drive table a relative one is also tried in the other
// directories.
//
// Every component of the path is matched in its case on disk. Only an
// existing plain file counts.
#include <string>
#include <string_view>
#include <vector>

#include "exec/dos_tail.h"
#include "platform/dos/file_system.h"

struct TSourceSearch {
  const std::vector<TDosDrive>* Drives = nullptr;  // the DOS run's, when known
  std::string ToolDir;                             // where the tool ran
  std::string CurrentDir;
  std::vector<std::string> OtherDirs;
};

struct TSourceLookup {
  std::string Path;  // the host file; empty when no candidate exists
  // How to name it then: the host path tried and, for a DOS name, the
  // name as the tool wrote it ("/home/ada/kurs/FEHLT.ASM (E:\FEHLT.ASM)").
  std::string Shown;
};

TSourceLookup LookUpSource(TFileSystem& fileSystem, std::string_view name, const TSourceSearch& search);
