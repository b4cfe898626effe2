#pragma once
// The files that drive DOSBox: for one run its configuration, whose
// start-up commands mount the drives and call the run's batch file, and
// that batch file, which starts the program and records how it ended; for
// a DOSBox kept between runs (kept_dosbox.h) its configuration, the loop
// it goes round and each job's batch file. All are written into a private
// directory; every host path in them lies in that directory, whose name
// holds no character that DOSBox's shell would read as something else.
#include <string>
#include <string_view>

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
// Of a kept DOSBox, on drive Y: as well.
inline constexpr const char* kWaiterName = "VARNOJOB.COM";  // dosbox_waiter.asm
inline constexpr const char* kLoopName = "LOOP.BAT";
inline constexpr const char* kJobName = "JOB.BAT";
inline constexpr const char* kGoName = "GO.TXT";        // the next job is there
inline constexpr const char* kReadyName = "READY.TXT";  // the waiter is back after it

struct TDosBoxScript {
  std::string ProgramDos;  // "D:\TASM.EXE"
  std::string DosTail;     // as TranslateTail gives it
  bool CaptureOutput = false;
  bool FeedInput = false;
};

// Whether dir can stand in DOSBox's mount commands as it is: no control
// characters, no double quote, no "%".
bool PlainForDosBox(std::string_view dir);

// No sound, no serial or game ports, fastest cycles, and drive N: of
// drives mounted from the private directory's link named N.
std::string DosBoxConfig(const std::string& privateDir, const TDosDrives& drives);

// CR LF lines for the DOS side.
std::string DosBoxBatch(const TDosBoxScript& script);

// A kept DOSBox's: the same settings, only Y: mounted, and the loop
// called; when it ends, so does DOSBox.
std::string KeptDosBoxConfig(const std::string& privateDir);
// The waiter, then the job it announced, for as long as jobs come.
std::string KeptDosBoxLoop();
// One job: the drives of the last job (letters) let go and those of this
// one mounted afresh, so that DOSBox knows nothing of them from before,
// then the run as DosBoxBatch writes it.
std::string KeptDosBoxJob(const std::string& privateDir, std::string_view lastLetters, const TDosDrives& drives,
                          const TDosBoxScript& script);
