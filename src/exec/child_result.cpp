#include "exec/child_result.h"

#include <string.h>

#include <csignal>

#include "exec/exec_result.h"
#include "platform/dos/dos_error.h"
#include "platform/term/cp437.h"

namespace {

// "11 (SIGSEGV)"; the bare number for a signal without a name.
std::string SignalText(int signal) {
  const char* abbreviation = ::sigabbrev_np(signal);
  std::string text = std::to_string(signal);
  return abbreviation ? text + " (SIG" + abbreviation + ")" : text;
}

}  // namespace

int ChildResult(const TChildOutcome& outcome, std::string_view who, TFileService& files) {
  if (outcome.SpawnError) return exLoadFailed + DosErrorFromErrno(outcome.SpawnError);
  if (!outcome.Signalled) return outcome.Code & 0xFF;
  if (outcome.Code == SIGINT) return exBreak;
  ReportLine(files, std::string(who) + " ist mit dem Signal " + SignalText(outcome.Code) + " abgebrochen.");
  return exSignal + (outcome.Code & 0xFF);
}

void ReportLine(TFileService& files, const std::string& text) {
  // A file (INFO.DPA) gets code page 437 as the tools write it; a terminal
  // its own characters.
  WriteAll(files, 1, (IsTerminal(1) ? text : ToCp437(text)) + "\r\n");
}
