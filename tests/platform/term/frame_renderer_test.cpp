#include "platform/term/frame_renderer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/term/cp437.h"
#include "vt_screen.h"

namespace {

constexpr int kAnsiOf[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

TTerminfoCaps CapsFor(const char* term) {
  auto caps = TTerminfoCaps::Load(term, -1);
  EXPECT_TRUE(caps) << term;
  return caps ? *caps : TTerminfoCaps{};
}

// Every cell of the modelled terminal shows what the buffer holds, in the
// colours the terminal can show.
void ExpectShows(const TVtScreen& vt, const TScreenBuffer& screen, int colors) {
  for (int y = 0; y < screen.Height(); ++y)
    for (int x = 0; x < screen.Width(); ++x) {
      const TScreenCell& c = screen.At(x, y);
      const TVtScreen::TCell& v = vt.At(x, y);
      int bg = colors >= 16 ? c.Attr >> 4 : (c.Attr >> 4) & 7;
      ASSERT_EQ(v.Char, Cp437ToUnicode(c.Char)) << x << "," << y;
      ASSERT_EQ(v.Fg, kAnsiOf[c.Attr & 15]) << x << "," << y;
      ASSERT_EQ(v.Bg, kAnsiOf[bg]) << x << "," << y;
    }
}

void Scribble(TScreenBuffer& screen, std::mt19937& rng, int changes) {
  for (int i = 0; i < changes; ++i) {
    int x = rng() % screen.Width(), y = rng() % screen.Height();
    // Runs of cells, some in the colour of their neighbours, as windows are drawn.
    int len = 1 + rng() % 12;
    uint8_t ch = rng() % 256, attr = rng() % 3 ? screen.At(x, y).Attr : rng() % 256;
    for (int k = 0; k < len && x + k < screen.Width(); ++k) screen.At(x + k, y) = {static_cast<uint8_t>(ch + k), attr};
  }
}

class FrameRendererTest : public testing::TestWithParam<const char*> {};

TEST_P(FrameRendererTest, TerminalShowsEveryFrameExactly) {
  TTerminfoCaps caps = CapsFor(GetParam());
  TFrameRenderer renderer(caps);
  TVtScreen vt(80, 25);
  TScreenBuffer screen(80, 25);
  std::mt19937 rng(7);
  for (int frame = 0; frame < 60; ++frame) {
    Scribble(screen, rng, frame == 0 ? 300 : static_cast<int>(rng() % 20));
    if (frame == 30) renderer.Invalidate();
    std::string out;
    renderer.Render(screen, 80, 25, out);
    vt.Feed(out);
    ExpectShows(vt, screen, caps.Colors);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, FrameRendererTest, testing::Values("xterm-256color", "tmux-256color", "xterm"));

TEST(FrameRendererTest, SendsOnlyWhatChanged) {
  TTerminfoCaps caps = CapsFor("xterm-256color");
  TFrameRenderer renderer(caps);
  TScreenBuffer screen(80, 25);
  std::string out;
  renderer.Render(screen, 80, 25, out);
  EXPECT_GT(out.size(), 80u * 25u);

  out.clear();
  renderer.Render(screen, 80, 25, out);
  EXPECT_EQ(out, "") << "an unchanged frame sends nothing";

  screen.At(40, 12) = {0xF0, 0x1E};  // "≡" in yellow on blue
  out.clear();
  renderer.Render(screen, 80, 25, out);
  EXPECT_EQ(out, "\x1b[13;41H\x1b[93m\x1b[44m≡");
}

TEST(FrameRendererTest, ShowsGermanAndBoxDrawingCharacters) {
  TTerminfoCaps caps = CapsFor("xterm-256color");
  TFrameRenderer renderer(caps);
  TScreenBuffer screen(20, 2);
  std::string text = ToCp437("╔═╗ Größe √ ≡ ☼ Ü");
  for (size_t i = 0; i < text.size(); ++i) screen.At(static_cast<int>(i), 0).Char = static_cast<uint8_t>(text[i]);
  std::string out;
  renderer.Render(screen, 20, 2, out);
  EXPECT_NE(out.find("╔═╗ Größe √ ≡ ☼ Ü"), std::string::npos);
}

TEST(FrameRendererTest, CursorShapeAndPlace) {
  TTerminfoCaps caps = CapsFor("xterm-256color");
  TFrameRenderer renderer(caps);
  TVtScreen vt(80, 25);
  TScreenBuffer screen(80, 25);
  struct {
    TCursorShape Shape;
    int X, Y;
    bool Visible;
    int Style;
  } steps[] = {
      {TCursorShape::Underline, 5, 3, true, 3},
      {TCursorShape::Block, 6, 3, true, 1},
      {TCursorShape::Hidden, 6, 3, false, 1},
      {TCursorShape::Underline, 79, 24, true, 3},
      {TCursorShape::Block, 80, 3, false, 3},  // outside the screen: hidden
  };
  for (const auto& s : steps) {
    screen.Cursor = s.Shape;
    screen.CursorX = s.X;
    screen.CursorY = s.Y;
    std::string out;
    renderer.Render(screen, 80, 25, out);
    vt.Feed(out);
    EXPECT_EQ(vt.CursorVisible, s.Visible) << s.X;
    EXPECT_EQ(vt.CursorStyle, s.Style) << s.X;
    if (s.Visible) {
      EXPECT_TRUE(vt.X == s.X && vt.Y == s.Y) << vt.X << "," << vt.Y;
    }
  }
  std::string out;
  renderer.Render(screen, 80, 25, out);
  EXPECT_EQ(out, "");
}

TEST(FrameRendererTest, ClipsABufferLargerThanTheTerminal) {
  TTerminfoCaps caps = CapsFor("xterm-256color");
  TFrameRenderer renderer(caps);
  TVtScreen vt(40, 10);
  TScreenBuffer screen(80, 25);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) screen.At(x, y).Char = static_cast<uint8_t>('A' + (x + y) % 26);
  std::string out;
  renderer.Render(screen, 40, 10, out);
  vt.Feed(out);
  // Nothing wrapped into the next row: the last column of row 0 is intact.
  EXPECT_EQ(vt.At(39, 0).Char, U'A' + 39 % 26);
  EXPECT_EQ(vt.At(0, 1).Char, U'B');
  EXPECT_EQ(vt.At(39, 9).Char, U'A' + (39 + 9) % 26);
}

}  // namespace
