#include "print/print_file.h"

#include <cerrno>
#include <chrono>

#include "platform/dos/file_names.h"
#include "platform/dos/file_service.h"
#include "platform/dos/process_launcher.h"
#include "platform/term/cp437.h"
#include "platform/ui/button.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/history_ids.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program.h"
#include "platform/ui/static_text.h"
#include "print/busy_box.h"
#include "print/spooler.h"

namespace {

constexpr char kBusyText[] = "Rechner zur Zeit belegt, bitte warten Sie bis Box gelöscht ist.";

// Runs the scheduler's programs with the status box shown: lpstat and lp
// may take seconds to hear from a print server.
class TBusyLauncher : public TProcessLauncher {
 public:
  explicit TBusyLauncher(TProcessLauncher& inner) : Inner_(inner) {}
  TChildOutcome Run(const TChildSpec& spec) override {
    ShowBusyBox(ToCp437(kBusyText));
    TChildOutcome outcome = Inner_.Run(spec);
    HideBusyBox();
    return outcome;
  }

 private:
  TProcessLauncher& Inner_;
};

bool HasOwnFile(const std::string& title) { return title != "Clipboard" && title != "Untitled"; }

// A message and, on a line of its own, the name it is about.
std::string Failure(const char* text, const std::string& name) { return ToCp437(text) + ":\r" + NameToCp437(name); }

// Expects a positive errno value, while the port reports failures as negative ones, so callers
// negate first: -EBUSY from Open arrives as EBUSY and gives "Der Drucker ist nicht bereit".
std::string DeviceFailure(int error, const std::string& device) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return Failure("Kein Drucker gefunden", device);
    case EACCES:
    case EPERM:
    case EROFS: return Failure("Keine Berechtigung, auf den Drucker zu schreiben", device);
    case ENXIO:
    case ENODEV:
    case EBUSY:
    case EAGAIN: return Failure("Der Drucker ist nicht bereit", device);
    case ETIMEDOUT: return Failure("Der Drucker nimmt keine Daten an, der Druck wurde abgebrochen", device);
    case EPIPE: return Failure("Die Verbindung zum Drucker ist abgerissen", device);
    case ENOSPC:
    case EFBIG: return Failure("Kein Platz mehr für die Druckdaten", device);
    default: return Failure("Fehler beim Drucken auf dem Drucker", device);
  }
}

}  // namespace

void PrintFrontFile(const std::string& frontTitle, TProcessLauncher& launcher) {
  if (frontTitle.empty()) return;
  TBusyLauncher busy(launcher);
  if (!SpoolerInstalled(busy)) {
    PrintFile(frontTitle);
    return;
  }
  // The scheduler gets a file too, never the title of a window without
  // one; and a refused job is said, not passed over in silence.
  std::string fileName = frontTitle;
  if (!HasOwnFile(fileName) && !AskFileToPrint(fileName)) return;
  if (!SpoolerSubmit(fileName, busy))
    MessageBox(Failure("Der Druckauftrag wurde nicht angenommen", fileName), mfError | mfOKButton);
}

void PrintFrontFile(const std::string& frontTitle) { PrintFrontFile(frontTitle, PosixProcessLauncher()); }

bool AskFileToPrint(std::string& fileName) {
  auto* d = new TFileDialog("*.*", ToCp437("Zum Drucken öffnen"), "~N~ame", fdOpenButton, kReadFileHistory);
  TFileDialogRec rec;
  rec.Set("*.*");
  if (Application->ExecuteDialog(d, &rec) == cmCancel) return false;
  fileName = rec.Get();
  return true;
}

TDialog* MakePrintDialog(const std::string& fileName) {
  auto* d = new TDialog(TRect(18, 6, 52, 13), "Datei-drucken");
  d->Insert(new TStaticText(TRect(2, 1, 30, 2), "Folgende Datei wird gedruckt"));
  d->Insert(new TStaticText(TRect(30, 1, 31, 2), ":"));
  // Room for a DOS name and extension; a longer name gets the whole line,
  // or the dialog would confirm only its first characters.
  std::string name = NameToCp437(SplitPath(fileName).Name);
  d->Insert(new TStaticText(TRect(2, 2, name.size() > 12 ? 32 : 14, 3), name));
  d->Insert(new TButton(TRect(6, 4, 14, 6), "~O~K", cmOK, bfDefault));
  d->Insert(new TButton(TRect(18, 4, 31, 6), "~A~bbruch", cmCancel, bfNormal));
  d->SelectNext(false);
  return d;
}

void PrintFile(const std::string& name) {
  std::string fileName = name;
  if (!HasOwnFile(fileName) && !AskFileToPrint(fileName)) return;
  TDialog* d = static_cast<TDialog*>(Application->ValidView(MakePrintDialog(fileName)));
  if (!d) return;
  if (DeskTop->ExecView(d) != cmCancel) {
    ShowBusyBox(ToCp437(kBusyText));
    std::string failure = SendToPrinter(fileName);
    HideBusyBox();
    if (!failure.empty()) MessageBox(failure, mfError | mfOKButton);
  }
  TView::Destroy(d);
}

std::string SendToPrinter(const std::string& fileName, const TPrintLimits& limits) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.WholeMs);
  // Only a plain file: a FIFO or a device would never come to an end.
  std::string path = ResolveFileName(fileName);
  TFileService& files = PosixFileService();
  int source = IsPlainFile(path) ? files.Open(path, TOpenMode::Read) : -1;
  if (source < 0) return Failure("Die Datei kann nicht gelesen werden", fileName);

  TPrinterPort& port = PrinterPort();
  std::string failure;
  if (int error = port.Open(); error < 0) {
    failure = DeviceFailure(-error, TPrinterPort::DeviceName());
  } else {
    char buffer[64 * 1024];
    for (;;) {
      ssize_t n = files.Read(source, buffer, sizeof buffer);
      if (n < 0) failure = Failure("Die Datei kann nicht gelesen werden", fileName);
      if (n <= 0) break;
      if (int error = port.Write(buffer, static_cast<size_t>(n), limits.StallMs, deadline); error < 0) {
        // Out of time while the device still took bytes: too slow, not stalled.
        bool tooSlow = error == -ETIMEDOUT && std::chrono::steady_clock::now() >= deadline;
        failure = tooSlow ? Failure("Der Drucker nimmt die Daten zu langsam an, der Druck wurde abgebrochen",
                                    TPrinterPort::DeviceName())
                          : DeviceFailure(-error, TPrinterPort::DeviceName());
        break;
      }
    }
  }
  files.Close(source);
  return failure;
}
