#pragma once
// Printing the file of the top edit window, in the form stored on disk:
// handed to the print scheduler when one is installed, otherwise, after a
// confirmation, sent byte for byte to the printer device. The status box
// is shown during every wait on the scheduler or the device, and every
// wait is bounded: the scheduler's programs by kSpoolerTimeLimitMs each,
// the device by TPrintLimits. Every failure ends in a German message.
#include <string>

#include "platform/dos/printer_port.h"

class TDialog;
class TProcessLauncher;

// The longest a print on the device may take as a whole: the IDE handles
// no events meanwhile, so a printer that keeps taking a little at a time
// must not hold it for the length of the file.
constexpr int kPrintTimeLimitMs = 60'000;

// When the device is given up: after StallMs without taking a byte, or
// when the whole file has not gone after WholeMs.
struct TPrintLimits {
  int StallMs = kPrinterStallLimitMs;
  int WholeMs = kPrintTimeLimitMs;
};

// frontTitle is the title of the top edit window (its file's path,
// "Clipboard" or "Untitled"); empty when there is none. The scheduler's
// programs are run by launcher.
void PrintFrontFile(const std::string& frontTitle, TProcessLauncher& launcher);
void PrintFrontFile(const std::string& frontTitle);
// Printing without the scheduler: asks for a file when the window has none
// of its own, confirms, and sends the file to the printer device.
void PrintFile(const std::string& fileName);

// The confirmation dialog "Datei-drucken" for the file (its name shown
// without the directory), the focus on its OK button.
TDialog* MakePrintDialog(const std::string& fileName);
// Asks for the file to print with the dialog "Zum Drucken öffnen"; false
// when it was cancelled.
bool AskFileToPrint(std::string& fileName);
// Copies the file's bytes to the printer device; the message text of the
// failure, empty when all was sent.
std::string SendToPrinter(const std::string& fileName, const TPrintLimits& limits = {});
