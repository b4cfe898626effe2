#pragma once
// Printing the file of the top edit window, in the form stored on disk:
// handed to the print scheduler when one is installed, otherwise, after a
// confirmation, sent byte for byte to the printer device while a status
// box is shown. Every failure ends in a German message; nothing waits on
// the device for longer than its stall limit.
#include <string>

#include "platform/dos/printer_port.h"

class TDialog;

// frontTitle is the title of the top edit window (its file's path,
// "Clipboard" or "Untitled"); empty when there is none.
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
std::string SendToPrinter(const std::string& fileName, int stallLimitMs = kPrinterStallLimitMs);
