#pragma once
// How a child ended, as the runner's result word: the exit code 0 to 255,
// exBreak when SIGINT ended it, exSignal + the number for another signal
// (the class of a DOS program stopped after a critical error), and
// exLoadFailed + the DOS error when it could not be started. A bare
// number says nothing about a signal, so a child ended by one (other than
// SIGINT, which the user pressed) also writes one German line naming it
// to the runner's handle 1, where a build's output is.
#include <string>
#include <string_view>

#include "platform/dos/file_service.h"
#include "platform/dos/process_launcher.h"

// who names the child in that line ("DOSBox", "TASM.EXE").
int ChildResult(const TChildOutcome& outcome, std::string_view who, TFileService& files);

// Writes text as one line (CR LF) to handle 1, converted to code page 437
// unless handle 1 is a terminal: the runner's way of saying why a result
// word came.
void ReportLine(TFileService& files, const std::string& text);
