#pragma once
// Runs a program in a detached tmux session of its own, types into it with
// send-keys and reads the screen with capture-pane. Every wait is bounded.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class TTmuxSession {
 public:
  static bool Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

  // Starts command (run by /bin/sh) in dir on a width x height screen with
  // the given TERM. The exit status lands in a file when it ends.
  TTmuxSession(const std::string& command, const std::string& dir, int width = 80, int height = 25,
               const std::string& term = "xterm-256color") {
    static int counter = 0;
    Socket_ = "varno-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    ExitFile_ = std::filesystem::temp_directory_path() / (Socket_ + ".exit");
    std::filesystem::remove(ExitFile_);
    // tmux sets the pane's TERM from its default-terminal option over any
    // -e TERM=..., so the command sets it itself.
    std::string inner = "export TERM=" + Quote(term) + "; cd " + Quote(dir) + " && " + command + "; echo $? > " +
                        Quote(ExitFile_.string());
    Run("-f /dev/null new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) + " " +
        Quote(inner));
    Run("set-option -g remain-on-exit on");
  }
  ~TTmuxSession() {
    std::vector<pid_t> programs = PaneProcesses();
    Run("kill-server");
    // The hang-up may make the program write its emergency saves; wait until
    // it has ended, so that nothing lands in a directory the test removes.
    WaitUntil([&] { return std::none_of(programs.begin(), programs.end(), Alive); }, std::chrono::seconds(10));
    std::filesystem::remove(ExitFile_);
  }

  // Keys in tmux's send-keys notation ("C-q", "M-x", "F10", "Enter") or,
  // with literal, plain text.
  void Send(const std::string& keys, bool literal = false) {
    Run(std::string("send-keys -t 0 ") + (literal ? "-l " : "") + keys);
  }
  void Type(const std::string& text) { Send(Quote(text), true); }
  // Pastes text as a terminal does, in bracketed-paste markers when the
  // program asked for them; tmux turns each LF into CR on the way.
  void Paste(const std::string& text) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / (Socket_ + ".paste");
    std::ofstream(file, std::ios::binary) << text;
    Run("load-buffer -b paste " + Quote(file.string()));
    Run("paste-buffer -p -d -b paste -t 0");
    std::filesystem::remove(file);
  }
  // A left click at column x, row y (from 0) as an xterm reports it in SGR
  // mouse mode: press and release.
  void Click(int x, int y) {
    std::string hex;
    char byte[4];
    for (char c : "\x1b[<0;" + std::to_string(x + 1) + ";" + std::to_string(y + 1) + "M\x1b[<0;" +
                      std::to_string(x + 1) + ";" + std::to_string(y + 1) + "m") {
      std::snprintf(byte, sizeof byte, "%02x ", static_cast<unsigned char>(c));
      hex += byte;
    }
    Send("-H " + hex);
  }
  // Gives the session's window a new size, as a user dragging it would.
  void Resize(int width, int height) {
    Run("resize-window -t 0 -x " + std::to_string(width) + " -y " + std::to_string(height));
  }

  std::vector<std::string> Screen() { return Lines(Output("capture-pane -p -t 0")); }
  // The rows with the pane's colours as SGR sequences (capture-pane -e).
  std::vector<std::string> ScreenWithColours() { return Lines(Output("capture-pane -p -e -t 0")); }
  std::string ScreenText() {
    std::string all;
    for (const auto& l : Screen()) all += l + "\n";
    return all;
  }

  // Waits until text shows anywhere on the screen; false after timeout.
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return WaitUntil([&] { return ScreenText().find(text) != std::string::npos; }, timeout);
  }
  // Waits for the program to end; its exit status, or -1 after timeout.
  int WaitExit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    if (!WaitUntil([&] { return std::filesystem::exists(ExitFile_) && std::filesystem::file_size(ExitFile_) > 0; },
                   timeout))
      return -1;
    int status = -1;
    std::ifstream(ExitFile_) >> status;
    return status;
  }

  // A tmux format about the pane, e.g. "#{alternate_on}" or "#{mouse_sgr_flag}".
  std::string Format(const std::string& format) {
    std::string out = Output("display-message -p -t 0 " + Quote(format));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  template <typename Pred>
  static bool WaitUntil(Pred pred, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return pred();
  }

  static std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }

 private:
  // The pane's shell and everything below it.
  std::vector<pid_t> PaneProcesses() {
    std::vector<pid_t> found;
    if (pid_t shell = std::atoi(Format("#{pane_pid}").c_str()); shell > 0) found.push_back(shell);
    for (size_t i = 0; i < found.size(); ++i)
      for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        pid_t pid = std::atoi(entry.path().filename().c_str());
        if (pid > 0 && ParentOf(pid) == found[i]) found.push_back(pid);
      }
    return found;
  }
  // From /proc/PID/stat: "pid (name) state ppid ..."; the name may hold blanks.
  static std::string StatAfterName(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t end = stat.rfind(')');
    return end == std::string::npos ? std::string() : stat.substr(end + 1);
  }
  static pid_t ParentOf(pid_t pid) {
    std::istringstream fields(StatAfterName(pid));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    return parent;
  }
  static bool Alive(pid_t pid) {
    std::istringstream fields(StatAfterName(pid));
    std::string state;
    return fields >> state && state != "Z" && state != "X";
  }

  static std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  int Run(const std::string& args) {
    return std::system(("tmux -L " + Socket_ + " " + args + " >/dev/null 2>&1").c_str());
  }
  std::string Output(const std::string& args) {
    std::string out;
    if (FILE* p = ::popen(("tmux -L " + Socket_ + " " + args + " 2>/dev/null").c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
      ::pclose(p);
    }
    return out;
  }

  std::string Socket_;
  std::filesystem::path ExitFile_;
};
