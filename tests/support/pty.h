#pragma once
// A pseudo terminal for backend tests and benchmarks: the backend works on
// the slave side; what it writes is read away at once (so no frame waits
// for a reader), counted, and kept unless KeepOutput is off; the test
// types through the master side.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class TPty {
 public:
  // A test that forks starts the reader only after the fork: a child of a
  // process with a second thread may find the allocator locked.
  explicit TPty(int width = 80, int height = 25, bool startReading = true) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(width);
    ws.ws_row = static_cast<unsigned short>(height);
    Ok = openpty(&Master, &Slave, nullptr, nullptr, &ws) == 0;
    if (startReading) StartReading();
  }
  ~TPty() {
    if (!Ok) return;
    Stop = true;
    if (Reader.joinable()) Reader.join();
    close(Master);
    close(Slave);
  }

  // The pty holds only a few kilobytes; a frame must not block on it.
  void StartReading() {
    if (Ok && !Reader.joinable()) Reader = std::thread([this] { ReadLoop(); });
  }

  // The terminal output that arrived until none came for waitMs.
  std::string Drain(int waitMs = 50) {
    size_t seen = SIZE_MAX;
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(Mutex);
        if (Output.size() == seen) {
          std::string got;
          got.swap(Output);
          return got;
        }
        seen = Output.size();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    }
  }

  // Waits until more than `after` bytes came and then none for quietMs, at
  // most two seconds; returns the bytes read so far.
  uint64_t Settle(uint64_t after, int quietMs = 150) {
    auto now = [] { return std::chrono::steady_clock::now(); };
    auto end = now() + std::chrono::seconds(2);
    while (now() < end && (BytesRead <= after || now() - LastRead.load() < std::chrono::milliseconds(quietMs)))
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return BytesRead;
  }

  // When the last output arrived.
  std::chrono::steady_clock::time_point LastReadTime() const { return LastRead.load(); }

  // True when all of bytes went in.
  bool Type(const std::string& bytes) const {
    return write(Master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }

  termios Modes() const {
    termios t{};
    tcgetattr(Slave, &t);
    return t;
  }

  bool Ok = false;
  int Master = -1, Slave = -1;
  std::atomic<bool> KeepOutput{true};
  std::atomic<uint64_t> BytesRead{0};

 private:
  void ReadLoop() {
    char buf[8192];
    pollfd p{Master, POLLIN, 0};
    while (!Stop) {
      if (poll(&p, 1, 10) <= 0) continue;
      ssize_t n = read(Master, buf, sizeof buf);
      if (n <= 0) continue;
      BytesRead += static_cast<uint64_t>(n);
      LastRead = std::chrono::steady_clock::now();
      if (!KeepOutput) continue;
      std::lock_guard<std::mutex> lock(Mutex);
      Output.append(buf, static_cast<size_t>(n));
    }
  }

  std::thread Reader;
  std::atomic<bool> Stop{false};
  std::atomic<std::chrono::steady_clock::time_point> LastRead{};
  std::mutex Mutex;
  std::string Output;
};

inline bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}
