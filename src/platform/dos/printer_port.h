#pragma once
// The printer device LPT1 on POSIX: /dev/lp0, or the device or file that
// VARNO_LPT1 names. It is opened without blocking, so a printer that is
// switched off or a FIFO nobody reads fails at once instead of holding the
// IDE; a terminal line is switched to raw output, so the bytes reach the
// printer unchanged. A write waits for the device at most a given time
// without progress, and not past a deadline. Results are 0 for success,
// else -errno.
#include <chrono>
#include <cstddef>
#include <string>

// How long a write waits while the device takes no byte at all.
constexpr int kPrinterStallLimitMs = 10'000;

class TPrinterPort {
 public:
  TPrinterPort() = default;
  ~TPrinterPort();
  TPrinterPort(const TPrinterPort&) = delete;
  TPrinterPort& operator=(const TPrinterPort&) = delete;

  // VARNO_LPT1 when it is set and not empty, else /dev/lp0.
  static std::string DeviceName();

  // Opens the device unless it is open already under the same name and
  // the name still leads to it; a failed open is tried again on the next
  // call.
  int Open();
  // Writes all of data; -ETIMEDOUT when the device took nothing for
  // stallLimitMs or the deadline came first. A device that went away is
  // closed, to be opened anew.
  int Write(const char* data, size_t size, int stallLimitMs = kPrinterStallLimitMs,
            std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());
  void Close();
  bool IsOpen() const { return Handle_ >= 0; }

 private:
  int Handle_ = -1;
  std::string Name_;  // the name last asked for
  std::string Path_;  // what it leads to, absolute
};

// The one printer port of the IDE, open from the start until the end.
TPrinterPort& PrinterPort();
