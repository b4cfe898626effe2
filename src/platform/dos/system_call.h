#pragma once
// System calls whose failures come back as return values: retried when a
// signal interrupted them, and writes past the file-size limit (ulimit -f)
// failing with EFBIG instead of ending the process through SIGXFSZ, which
// would take every unsaved text with it.
#include <signal.h>

#include <cerrno>

// Repeats call while it fails with EINTR; returns its last result.
template <typename Call>
auto RetriedOnInterrupt(Call call) -> decltype(call()) {
  decltype(call()) result;
  do result = call();
  while (result < 0 && errno == EINTR);
  return result;
}

// Ignores SIGXFSZ for the lifetime of the object.
class TFileSizeSignalIgnored {
 public:
  TFileSizeSignalIgnored() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &Old_);
  }
  ~TFileSizeSignalIgnored() { sigaction(SIGXFSZ, &Old_, nullptr); }
  TFileSizeSignalIgnored(const TFileSizeSignalIgnored&) = delete;
  TFileSizeSignalIgnored& operator=(const TFileSizeSignalIgnored&) = delete;

 private:
  struct sigaction Old_;
};
