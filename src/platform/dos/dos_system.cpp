/*
 * Answers the runner's system questions from sysconf and /proc, through one stateless object
 * shared by all callers.
 */
#include "platform/dos/dos_system.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

namespace {

class TPosixDosSystem final : public TDosSystem {
 public:
  TDosVersion Version() override { return {5, 0}; }

  uint16_t LargestFreeBlock() override {
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    unsigned long long paragraphs =
        static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize) / 16;
    // The cap comes before the narrowing: 256 pages of 4096 bytes make 65536 paragraphs, which
    // would wrap to 0 but come out as 65535.
    return static_cast<uint16_t>(std::min<unsigned long long>(paragraphs, 0xFFFF));
  }
};

}  // namespace

TDosSystem& PosixDosSystem() {
  static TPosixDosSystem system;
  return system;
}

std::string RunningProgramPath() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path);
  // A completely filled buffer may hold a cut-off path, so it counts as failure; readlink adds no
  // terminating zero, hence the explicit length.
  return n > 0 && static_cast<size_t>(n) < sizeof path ? std::string(path, static_cast<size_t>(n)) : std::string();
}

void TerminateProcess(int code) { _exit(code); }
