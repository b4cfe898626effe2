// Every frame of a session, as the terminal backend would send it, fed
// into a real terminal emulator: after typing, scrolling, menus, dialogs
// and resizes the emulator shows exactly the screen buffer, characters and
// colours, on terminals with and without insert, delete and scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/clock_view.h"
#include "app/ide_app.h"
#include "platform/term/frame_renderer.h"
#include "platform/term/key_tables.h"
#include "platform/term/memory_terminal.h"
#include "support/temp_dir.h"
#include "support/vterm_screen.h"

namespace {

// The memory terminal, with each presented frame also rendered for a
// terminal type and checked on the emulator.
class TEmulatedTerminal : public TMemoryTerminal {
 public:
  explicit TEmulatedTerminal(const TTerminfoCaps& caps) : Caps_(caps), Renderer_(Caps_), Vt_(80, 25) {}

  void Present(const TScreenBuffer& screen) override {
    TMemoryTerminal::Present(screen);
    std::string out;
    Renderer_.Render(screen, Width(), Height(), out);
    Vt_.Feed(out);
    ++Frames;
    if (!Failure.empty()) return;
    std::string m = Vt_.Mismatch(screen, Caps_.Colors, std::min(Width(), screen.Width()),
                                 std::min(Height(), screen.Height()));
    if (!m.empty()) Failure = "frame " + std::to_string(Frames) + " at " + m;
  }
  void Invalidate() override {
    TMemoryTerminal::Invalidate();
    Renderer_.Invalidate();
  }
  bool WaitInput(int timeoutMs, std::vector<TInputEvent>& out) override {
    bool got = TMemoryTerminal::WaitInput(timeoutMs, out);
    for (const TInputEvent& e : out)
      if (e.What == TInputEvent::Kind::Resize) Vt_.Resize(e.X, e.Y);
    return got;
  }

  int Frames = 0;
  std::string Failure;

 private:
  TTerminfoCaps Caps_;
  TFrameRenderer Renderer_;
  TVtermScreen Vt_;
};

class TerminalFramesTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string text;
    for (int i = 1; i <= 120; ++i)
      text += "Zeile" + std::to_string(i) + (i % 3 ? "    mov ax, bx\r\n" : "\tint 21h ; Größe\r\n");
    Work.Write("LANG.ASM", text);
    Work.Write("VARNO.CFG", "BP-PFAD: /opt/tasm/\r\nENDUNG: *.*\r\n");
    Cd = std::make_unique<TChangeDir>(Work.Path());
    TClockView::TimeOfDay = [](int& h, int& m) { h = 13; m = 45; };
  }

  TTempDir Work;
  std::unique_ptr<TChangeDir> Cd;
};

TEST_P(TerminalFramesTest, EmulatorShowsEveryFrame) {
  std::string name = GetParam();
  auto caps = TTerminfoCaps::Load(name == "plain" ? PlainTerminalType() : name.c_str(), -1);
  ASSERT_TRUE(caps) << name;
  caps->RepeatsOnlyAscii = false;  // whether the tests run inside tmux or not
  TEmulatedTerminal term(*caps);
  TProgram::UseTerminal(&term);
  TIdeApp::Arguments = {"LANG.ASM"};
  auto app = std::make_unique<TIdeApp>();

  // One key at a time, each drawn before the next comes, as typing does.
  std::vector<TInputEvent> keys;
  auto key = [&](TKeyCode k) { keys.push_back(KeyEvent(k, 0)); };
  auto text = [&](const char* t) {
    for (const char* p = t; *p; ++p) keys.push_back(CharKey(static_cast<uint8_t>(*p)));
  };
  auto resize = [&](int w, int h) {
    TInputEvent e;
    e.What = TInputEvent::Kind::Resize;
    e.X = w;
    e.Y = h;
    keys.push_back(e);
  };
  key(kbEnter);  // the information dialog
  text("Hallo ");
  for (TKeyCode k : {kbHome, kbEnd, kbEnter}) key(k);
  for (int i = 0; i < 30; ++i) key(kbDown);  // the text scrolls a line at a time
  for (TKeyCode k : {kbPgDn, kbPgDn, kbPgUp, kbUp, kbUp, kbCtrlHome}) key(k);
  text("abc");
  for (TKeyCode k : {kbBack, kbDel, kbDel}) key(k);
  for (TKeyCode k : {kbAltD, kbDown, kbDown, kbRight, kbEsc, kbEsc}) key(k);  // menus
  key(kbCtrlQ);  // the find dialog
  text("f");
  text("Zeile7");
  key(kbEnter);
  for (TKeyCode k : {kbF3, kbTab, kbDown, kbEsc}) key(k);  // the open dialog
  resize(100, 30);
  for (TKeyCode k : {kbPgDn, kbDown}) key(k);
  resize(60, 20);
  text("xy");
  key(kbAltF3);  // closes the window: the menu opens by itself
  size_t next = 0;
  term.OnDry = [&] {
    if (next >= keys.size()) return;
    const TInputEvent& e = keys[next++];
    if (e.What == TInputEvent::Kind::Resize) term.InjectResize(e.X, e.Y);
    else term.InjectKey(e.KeyCode, e.ShiftState);
  };
  app->Run();
  app.reset();
  TProgram::UseTerminal(nullptr);

  EXPECT_GT(term.Frames, 40);
  EXPECT_EQ(term.Failure, "") << name;
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalFramesTest, testing::Values("xterm-256color", "tmux-256color", "plain"));

}  // namespace
