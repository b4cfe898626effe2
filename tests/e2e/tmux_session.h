#pragma once
// A detached tmux session on a private server socket, for driving a
// program in a real terminal: send keys, read the screen, ask tmux about
// the pane's modes. Every wait is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

class TTmuxSession {
 public:
  static bool Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

  // Quotes a word for sh.
  static std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }

  // Runs a shell command and returns what it printed.
  static std::string Run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
  }

  TTmuxSession() : Socket_("varno-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++Serial())) {}
  ~TTmuxSession() { Tmux("kill-server"); }
  TTmuxSession(const TTmuxSession&) = delete;
  TTmuxSession& operator=(const TTmuxSession&) = delete;

  // Starts shellCommand in a new session of width x height cells.
  bool Start(const std::string& shellCommand, int width = 80, int height = 25) {
    std::string r = Tmux("new-session -d -s main -x " + std::to_string(width) + " -y " + std::to_string(height) +
                         " " + Quote(shellCommand) + " && echo started");
    return r.find("started") != std::string::npos;
  }

  // tmux send-keys with key names, e.g. "M-x", "F1", "C-Left".
  void SendKeys(const std::string& keys) { Tmux("send-keys -t main " + keys); }

  std::vector<std::string> Screen() {
    std::string text = Tmux("capture-pane -p -t main");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
      if (i == text.size() || text[i] == '\n') {
        lines.push_back(text.substr(start, i - start));
        start = i + 1;
      }
    return lines;
  }

  // A pane format, e.g. "#{alternate_on}".
  std::string Display(const std::string& format) {
    std::string r = Tmux("display-message -p -t main " + Quote(format));
    while (!r.empty() && (r.back() == '\n' || r.back() == '\r')) r.pop_back();
    return r;
  }

  // Polls until done() holds, at most timeoutMs.
  template <typename Done>
  static bool WaitFor(Done done, int timeoutMs = 5000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }

 private:
  static int& Serial() {
    static int serial = 0;
    return serial;
  }

  std::string Tmux(const std::string& args) {
    // -u: UTF-8 whatever the locale says; -f /dev/null: no user configuration.
    return Run("TERM=xterm-256color tmux -u -f /dev/null -L " + Socket_ + " " + args + " 2>/dev/null");
  }

  std::string Socket_;
};
