#pragma once
// The two files that drive one DOSBox run: its configuration, whose
// start-up commands mount the drives and call the run's batch file, and
// that batch file, which starts the program and records how it ended.
// Both are written into the run's private directory; every host path in
// them lies in that directory, whose name holds no character that
// DOSBox's shell would read as something else.
#include <string>

#include "exec/dos_tail.h"

// Names inside the private directory.
inline constexpr const char* kRunDirName = "io";  // drive Y:
inline constexpr const char* kConfigName = "dosbox.conf";
inline constexpr const char* kLogName = "dosbox.log";
inline constexpr const char* kBatchName = "RUN.BAT";
inline constexpr const char* kStartedName = "START.TXT";  // the batch file ran
inline constexpr const char* kResultName = "RC.TXT";      // the program's exit code, in decimal
inline constexpr const char* kOutputName = "OUT.TXT";     // its standard output
inline constexpr const char* kInputName = "IN.TXT";       // its standard input

struct TDosBoxScript {
  std::string ProgramDos;  // "D:\TASM.EXE"
  std::string DosTail;     // as TranslateTail gives it
  bool CaptureOutput = false;
  bool FeedInput = false;
};

// No sound, no serial or game ports, fastest cycles, and drive N: of
// drives mounted from the private directory's link named N.
std::string DosBoxConfig(const std::string& privateDir, const TDosDrives& drives);

// CR LF lines for the DOS side.
std::string DosBoxBatch(const TDosBoxScript& script);
