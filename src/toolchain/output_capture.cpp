/*
 * Points standard output at the tool output file and back, keeping the saved handle between the
 * calls.
 */
#include "toolchain/output_capture.h"

#include "platform/dos/handle_redirect.h"

namespace {

constexpr int kStdOut = 1;
int gSavedHandle = -1;

}  // namespace

void CaptureOutput() {
  EndCapture();
  gSavedHandle = RedirectHandle(kStdOut, kToolOutputFile);
}

void EndCapture() {
  RestoreHandle(kStdOut, gSavedHandle);
  gSavedHandle = -1;
}
