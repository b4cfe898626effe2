#pragma once
// A file descriptor owned for the length of one operation, and whole
// reads and writes on it that retry where the system stops half-way.
#include <unistd.h>

#include <cstdint>
#include <string_view>

class THandle {
 public:
  explicit THandle(int fd) : Fd_(fd) {}
  ~THandle() {
    if (Fd_ >= 0) ::close(Fd_);
  }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  int Get() const { return Fd_; }
  // Closes now; a failing close can mean lost data on some file systems.
  bool Close() {
    int fd = Fd_;
    Fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int Fd_;
};

// False on an error or when the file ends before size bytes.
bool ReadFully(int fd, uint8_t* to, uint64_t size);
// Past the file-size limit a write fails with EFBIG instead of ending the
// process.
bool WriteFully(int fd, std::string_view bytes);
