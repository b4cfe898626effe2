#include "toolchain/output_capture.h"

#include "platform/dos/handle_redirect.h"

namespace {

constexpr int kStdOut = 1;
int SavedHandle = -1;

}  // namespace

void CaptureOutput() {
  EndCapture();
  SavedHandle = RedirectHandle(kStdOut, kToolOutputFile);
}

void EndCapture() {
  RestoreHandle(kStdOut, SavedHandle);
  SavedHandle = -1;
}
