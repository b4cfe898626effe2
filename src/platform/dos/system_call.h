#pragma once
// System calls whose failures come back as return values: retried when a
// signal interrupted them, and writes past the file-size limit (ulimit -f)
// failing with EFBIG instead of ending the process through SIGXFSZ, which
// would take every unsaved text with it.
#include <signal.h>

#include <cerrno>
#include <initializer_list>
#include <utility>
#include <vector>

// Repeats call while it fails with EINTR; returns its last result.
template <typename Call>
auto RetriedOnInterrupt(Call call) -> decltype(call()) {
  decltype(call()) result;
  do result = call();
  while (result < 0 && errno == EINTR);
  return result;
}

// Ignores signals for the lifetime of the object.
class TSignalsIgnored {
 public:
  explicit TSignalsIgnored(std::initializer_list<int> signals) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int signal : signals) {
      Old_.push_back({signal, {}});
      sigaction(signal, &ignore, &Old_.back().second);
    }
  }
  ~TSignalsIgnored() {
    for (auto it = Old_.rbegin(); it != Old_.rend(); ++it) sigaction(it->first, &it->second, nullptr);
  }
  TSignalsIgnored(const TSignalsIgnored&) = delete;
  TSignalsIgnored& operator=(const TSignalsIgnored&) = delete;

 private:
  std::vector<std::pair<int, struct sigaction>> Old_;
};

// Writes past the file-size limit fail with EFBIG while this object lives.
class TFileSizeSignalIgnored : public TSignalsIgnored {
 public:
  TFileSizeSignalIgnored() : TSignalsIgnored({SIGXFSZ}) {}
};
