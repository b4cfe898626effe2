// Every key the system uses, typed into a real terminal (tmux) and decoded
// by the terminal backend, must arrive with its DOS key code and shift
// state; and the terminal must be back in its own modes after the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace {

constexpr uint16_t S = 0x02, C = 0x04, A = 0x08;  // kbLeftShift, kbCtrlShift, kbAltShift

struct TKeyCase {
  std::string Keys;  // tmux send-keys arguments
  uint16_t Code;
  uint16_t Shift;
};

std::vector<TKeyCase> KeyCases() {
  std::vector<TKeyCase> cases;
  // US scan codes of a to z.
  const uint8_t letterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                  0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  for (int i = 0; i < 26; ++i) {
    std::string letter(1, static_cast<char>('a' + i));
    cases.push_back({"M-" + letter, static_cast<uint16_t>(letterScan[i] << 8), A});
    // Ctrl+H, Ctrl+I and Ctrl+M are the bytes of Backspace, Tab and Enter.
    uint16_t ctrl = static_cast<uint16_t>(letterScan[i] << 8 | (i + 1));
    if (letter == "h") cases.push_back({"C-h", 0x0E08, 0});
    else if (letter == "i") cases.push_back({"C-i", 0x0F09, 0});
    else if (letter == "m") cases.push_back({"C-m", 0x1C0D, 0});
    else cases.push_back({"C-" + letter, ctrl, C});
  }
  for (int d = 0; d <= 9; ++d)  // Alt+1 0x7800 ... Alt+9 0x8000, Alt+0 0x8100
    cases.push_back({"M-" + std::to_string(d), static_cast<uint16_t>((d == 0 ? 0x81 : 0x77 + d) << 8), A});
  for (int f = 1; f <= 10; ++f) {
    std::string name = "F" + std::to_string(f);
    cases.push_back({name, static_cast<uint16_t>((0x3A + f) << 8), 0});
    cases.push_back({"S-" + name, static_cast<uint16_t>((0x53 + f) << 8), S});
    cases.push_back({"C-" + name, static_cast<uint16_t>((0x5D + f) << 8), C});
    cases.push_back({"M-" + name, static_cast<uint16_t>((0x67 + f) << 8), A});
  }
  struct {
    const char* Name;
    uint16_t Plain, Ctrl;
  } cursor[] = {
      {"Up", 0x4800, 0x8D00},   {"Down", 0x5000, 0x9100}, {"Left", 0x4B00, 0x7300},  {"Right", 0x4D00, 0x7400},
      {"Home", 0x4700, 0x7700}, {"End", 0x4F00, 0x7500},  {"PPage", 0x4900, 0x8400}, {"NPage", 0x5100, 0x7600},
  };
  for (const auto& k : cursor) {
    cases.push_back({k.Name, k.Plain, 0});
    cases.push_back({std::string("S-") + k.Name, k.Plain, S});  // Shift keeps the code
    cases.push_back({std::string("C-") + k.Name, k.Ctrl, C});
  }
  std::vector<TKeyCase> rest = {
      {"IC", 0x5200, 0},    {"DC", 0x5300, 0},      {"S-IC", 0x0500, S},  {"C-IC", 0x0400, C},
      {"S-DC", 0x0700, S},  {"C-DC", 0x0600, C},    {"M-BSpace", 0x0800, A}, {"M-Space", 0x0200, A},
      {"Tab", 0x0F09, 0},   {"BTab", 0x0F00, S},    {"Escape", 0x011B, 0}, {"Enter", 0x1C0D, 0},
      {"BSpace", 0x0E08, 0}, {"a", 0x1E61, 0},      {"A", 0x1E41, S},     {"Space", 0x3920, 0},
      {"-l ä", 0x0084, 0},  {"-l ß", 0x00E1, 0},    {"-l Ü", 0x009A, 0},
  };
  cases.insert(cases.end(), rest.begin(), rest.end());
  return cases;
}

std::string KeyLine(uint16_t code, uint16_t shift) {
  char s[32];
  std::snprintf(s, sizeof s, "K %04X %02X", code, shift);
  return s;
}

// The probe's numbered event lines on the screen, by number.
std::map<int, std::string> EventLines(const std::vector<std::string>& screen) {
  std::map<int, std::string> events;
  for (const auto& line : screen) {
    int n;
    char text[64];
    if (std::sscanf(line.c_str(), "%4d %63[^\n]", &n, text) == 2) {
      std::string t = text;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      events[n] = t;
    }
  }
  return events;
}

class TerminalKeysTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!TTmuxSession::Available()) GTEST_SKIP() << "tmux is not installed; the real-terminal key test needs it";
    // The probe, then a look at the terminal's modes from the shell it returned
    // to, which stays on so that tmux can be asked about the pane.
    std::string command = TTmuxSession::Quote(KEY_PROBE) + "; stty -a > stty; sleep 30";
    Tmux = std::make_unique<TTmuxSession>(command, Dir.Path(), 80, 25, GetParam());
    char term[64] = "";
    ASSERT_TRUE(WaitFor([&] {
      for (const auto& line : Tmux->Screen())
        if (std::sscanf(line.c_str(), "KEY PROBE pid=%d TERM=%63s", &Pid, term) == 2) return true;
      return false;
    })) << "the probe did not start";
    ASSERT_STREQ(term, GetParam());
  }

  template <typename Done>
  static bool WaitFor(Done done) {
    return TTmuxSession::WaitUntil(done, std::chrono::seconds(5));
  }

  static void Shell(const std::string& command) { EXPECT_EQ(std::system(command.c_str()), 0) << command; }

  // After the probe has ended: the shell finds the terminal cooked, tmux
  // finds it on the normal screen with mouse reporting off.
  void ExpectTerminalGivenBack() {
    ASSERT_TRUE(WaitFor([&] { return !TTempDir::Read(Dir / "stty").empty(); })) << "probe did not end";
    std::string modes = " " + TTempDir::Read(Dir / "stty");
    std::replace(modes.begin(), modes.end(), '\n', ' ');
    for (const char* mode : {" icanon", " echo", " isig", " icrnl", " ixon", " opost"})
      EXPECT_NE(modes.find(mode), std::string::npos) << mode << " missing in: " << modes;
    EXPECT_EQ(Tmux->Format("#{alternate_on}#{mouse_any_flag}#{mouse_sgr_flag}#{cursor_flag}"), "0001");
  }

  TTempDir Dir;
  std::unique_ptr<TTmuxSession> Tmux;
  int Pid = 0;
};

TEST_P(TerminalKeysTest, EveryKeyArrivesWithItsDosCode) {
  EXPECT_EQ(Tmux->Format("#{alternate_on}#{mouse_button_flag}#{mouse_sgr_flag}"), "111")
      << "alternate screen, mouse reporting with motion, SGR coordinates";
  bool drawn = false;
  for (const auto& line : Tmux->Screen()) drawn = drawn || line.find("≡ ╔═╗ Größe √") != std::string::npos;
  EXPECT_TRUE(drawn) << "code page 437 shown as Unicode";

  // Each key is followed by F12 as a marker; exactly one event must lie
  // between two markers.
  const std::string marker = KeyLine(0x8600, 0);
  int lastMarker = 0;
  for (const auto& c : KeyCases()) {
    Tmux->Send(c.Keys);
    Tmux->Send("F12");
    std::map<int, std::string> events;
    int next = 0;
    bool seen = WaitFor([&] {
      events = EventLines(Tmux->Screen());
      for (const auto& [n, text] : events)
        if (n > lastMarker && text == marker) {
          next = n;
          return true;
        }
      return false;
    });
    ASSERT_TRUE(seen) << "no marker after " << c.Keys;
    std::vector<std::string> between;
    for (const auto& [n, text] : events)
      if (n > lastMarker && n < next) between.push_back(text);
    EXPECT_EQ(between, std::vector<std::string>{KeyLine(c.Code, c.Shift)}) << "keys: " << c.Keys;
    lastMarker = next;
  }

  // A mouse click, a drag and a release as the terminal reports them.
  Tmux->Send("-H 1b 5b 3c 30 3b 35 3b 33 4d 1b 5b 3c 33 32 3b 36 3b 33 4d 1b 5b 3c 30 3b 36 3b 33 6d");
  Tmux->Send("F12");
  std::map<int, std::string> events;
  ASSERT_TRUE(WaitFor([&] {
    events = EventLines(Tmux->Screen());
    return events.rbegin() != events.rend() && events.rbegin()->first > lastMarker && events.rbegin()->second == marker;
  }));
  std::vector<std::string> mouse;
  for (const auto& [n, text] : events)
    if (n > lastMarker && text != marker) mouse.push_back(text);
  EXPECT_EQ(mouse, (std::vector<std::string>{"M 4 2 1 00", "M 5 2 1 00", "M 5 2 0 00"}));

  Shell("kill -USR1 " + std::to_string(Pid));
  ExpectTerminalGivenBack();
}

TEST_P(TerminalKeysTest, TerminalIsGivenBackWhenTheProgramIsKilled) {
  Shell("kill -TERM " + std::to_string(Pid));
  ExpectTerminalGivenBack();
}

INSTANTIATE_TEST_SUITE_P(Terms, TerminalKeysTest, testing::Values("tmux-256color", "xterm-256color"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
