#include "platform/dos/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/dos/file_names.h"
#include "platform/dos/file_system.h"
#include "platform/dos/system_call.h"

TPrinterPort::~TPrinterPort() { Close(); }

std::string TPrinterPort::DeviceName() {
  const char* named = std::getenv("VARNO_LPT1");
  return named && *named ? named : "/dev/lp0";
}

namespace {

// The open handle is still the one the name leads to: a file that was
// removed or replaced since must be opened anew, or the print would go
// where nobody finds it.
bool StillNamed(int handle, const std::string& name) {
  struct stat open, named;
  return ::fstat(handle, &open) == 0 && ::stat(name.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

}  // namespace

int TPrinterPort::Open() {
  std::string name = DeviceName();
  if (name != Name_) {
    Name_ = name;
    // A relative name stays in the directory of the first open, also when
    // the user changes the current directory later.
    std::string dir;
    Path_ = name[0] == '/' || PosixFileSystem().CurrentDirectory(dir) != 0 ? name : JoinPath(dir, name);
  } else if (IsOpen() && StillNamed(Handle_, Path_)) {
    return 0;
  }
  Close();
  int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_APPEND;
  // A file the user names may be created; /dev/lp0 never is, or the
  // system's device directory would get a plain file of that name.
  if (std::getenv("VARNO_LPT1") && name == std::getenv("VARNO_LPT1")) flags |= O_CREAT;
  int handle = RetriedOnInterrupt([&] { return ::open(Path_.c_str(), flags, 0666); });
  if (handle < 0) return -errno;
  termios line;
  if (::isatty(handle) && ::tcgetattr(handle, &line) == 0) {
    line.c_oflag &= ~OPOST;
    ::tcsetattr(handle, TCSANOW, &line);
  }
  Handle_ = handle;
  return 0;
}

int TPrinterPort::Write(const char* data, size_t size, int stallLimitMs,
                        std::chrono::steady_clock::time_point deadline) {
  if (!IsOpen()) return -EBADF;
  // A reader that went away must end the print, not the IDE.
  TSignalsIgnored pipeIgnored({SIGPIPE});
  TFileSizeSignalIgnored sizeIgnored;
  using Clock = std::chrono::steady_clock;
  Clock::time_point stalledUntil = Clock::now() + std::chrono::milliseconds(stallLimitMs);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(Handle_, data + done, size - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      stalledUntil = Clock::now() + std::chrono::milliseconds(stallLimitMs);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      int error = errno;
      if (error == EPIPE || error == EIO || error == ENXIO) Close();
      return -error;
    }
    Clock::time_point until = std::min(stalledUntil, deadline), now = Clock::now();
    if (now >= until) return -ETIMEDOUT;
    // Rounded up, so that a timed-out poll is past the limit.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    pollfd ready{Handle_, POLLOUT, 0};
    int polled = ::poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno != EINTR) return -errno;
    if (polled > 0 && (ready.revents & (POLLERR | POLLHUP)) && !(ready.revents & POLLOUT)) {
      Close();
      return -EPIPE;
    }
  }
  return 0;
}

void TPrinterPort::Close() {
  if (Handle_ >= 0) ::close(Handle_);
  Handle_ = -1;
}

TPrinterPort& PrinterPort() {
  static TPrinterPort port;
  return port;
}
