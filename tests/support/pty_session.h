#pragma once
// A program on a pseudo terminal for the benchmarks, as a user's terminal
// runs it: TERM=xterm-256color, 80x25. Waits are stretched by slow (for
// valgrind, which also counts the program's instructions: CallgrindTotal).
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

class TSession {
 public:
  TSession(const std::vector<std::string>& argv, const std::string& dir, double slow) : Slow_(slow) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    Pid_ = forkpty(&Fd_, nullptr, nullptr, &ws);
    if (Pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
  }
  ~TSession() {
    if (Pid_ > 0) {
      Drain(0.3, 3.0);
      kill(Pid_, SIGTERM);
      // Reading on lets the program finish a last frame and end.
      while (waitpid(Pid_, nullptr, WNOHANG) == 0) Drain(0.05, 0.2);
    }
    if (Fd_ >= 0) close(Fd_);
  }
  bool Ok() const { return Pid_ > 0; }

  // Reads until text has come (false after limit seconds).
  bool WaitFor(const std::string& text, double limit) {
    auto start = Clock::now();
    std::string seen;
    while (std::chrono::duration<double>(Clock::now() - start).count() < limit * Slow_) {
      pollfd p{Fd_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      char buf[65536];
      ssize_t n = read(Fd_, buf, sizeof buf);
      if (n <= 0) return false;
      seen.append(buf, static_cast<size_t>(n));
      if (seen.find(text) != std::string::npos) return true;
      // Only the end can still begin a match.
      if (seen.size() > text.size()) seen.erase(0, seen.size() - text.size());
    }
    return false;
  }
  // Reads until the program has been silent for quiet seconds.
  size_t Drain(double quiet, double limit) {
    size_t got = 0;
    auto start = Clock::now();
    int quietMs = static_cast<int>(quiet * Slow_ * 1000);
    for (;;) {
      double spent = std::chrono::duration<double>(Clock::now() - start).count();
      if (spent > limit * Slow_) break;
      pollfd p{Fd_, POLLIN, 0};
      int r = poll(&p, 1, quietMs);
      if (r <= 0) {
        if (got || spent > quiet * Slow_ * 4) break;
        continue;
      }
      char buf[65536];
      ssize_t n = read(Fd_, buf, sizeof buf);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    return got;
  }
  // A program that is gone shows in the figures; nothing to do here.
  void Send(const std::string& keys) { (void)!write(Fd_, keys.data(), keys.size()); }
  // Average bytes the program sends for each of count presses of key.
  double BytesPerKey(const std::string& key, int count) {
    size_t total = 0;
    for (int i = 0; i < count; ++i) {
      Send(key);
      total += Drain(0.03, 2.0);
    }
    return count ? static_cast<double>(total) / count : 0;
  }

 private:
  using Clock = std::chrono::steady_clock;
  double Slow_;
  int Fd_ = -1;
  pid_t Pid_ = -1;
};

inline bool HaveValgrind() { return std::system("command -v valgrind >/dev/null 2>&1") == 0; }

// The instructions a callgrind run counted, from its output file.
inline uint64_t CallgrindTotal(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("totals:", 0) == 0) return std::stoull(line.substr(7));
  return 0;
}
