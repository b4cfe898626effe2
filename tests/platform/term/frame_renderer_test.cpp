#include "platform/term/frame_renderer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/term/cp437.h"
#include "support/vterm_screen.h"
#include "vt_screen.h"

namespace {

TTerminfoCaps CapsFor(const char* term) {
  auto caps = TTerminfoCaps::Load(term, -1);
  EXPECT_TRUE(caps) << term;
  if (!caps) return TTerminfoCaps{};
  caps->RepeatsOnlyAscii = false;  // whether the tests run inside tmux or not
  return *caps;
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

// What editing does to a screen: a block of rows moved up or down (a
// scrolled text), cells of a row moved right or left (typing, deleting),
// a long run of one character (a blank row, a frame line), a block of
// rows whose cells moved sideways inside a window (a text scrolled
// sideways, the window's frame kept).
void Shape(TScreenBuffer& screen, std::mt19937& rng) {
  int w = screen.Width(), h = screen.Height();
  switch (rng() % 4) {
    case 3: {
      int top = rng() % (h - 4), bottom = std::min(h - 1, top + 3 + static_cast<int>(rng() % (h - top - 3)));
      int left = rng() % (w / 2), right = std::min(w, left + 10 + static_cast<int>(rng() % (w - left)));
      int n = 1 + rng() % 4;
      bool toLeft = rng() % 2;
      for (int y = top; y <= bottom; ++y) {
        if (rng() % 5 == 0) continue;  // a row that stays
        if (toLeft) {
          for (int x = left; x < right - n; ++x) screen.At(x, y) = screen.At(x + n, y);
          for (int x = right - n; x < right; ++x) screen.At(x, y) = {' ', screen.At(x, y).Attr};
        } else {
          for (int x = right - 1; x >= left + n; --x) screen.At(x, y) = screen.At(x - n, y);
          for (int x = left; x < left + n; ++x) screen.At(x, y).Char = static_cast<uint8_t>('a' + rng() % 26);
        }
      }
      break;
    }
    case 0: {
      int top = rng() % (h - 2), bottom = top + 2 + rng() % (h - top - 2), k = 1 + rng() % 3;
      if (bottom >= h) bottom = h - 1;
      bool up = rng() % 2;
      for (int i = 0; i <= bottom - top - k; ++i) {
        int to = up ? top + i : bottom - i, from = up ? to + k : to - k;
        for (int x = 0; x < w; ++x) screen.At(x, to) = screen.At(x, from);
      }
      break;
    }
    case 1: {
      int y = rng() % h, x = rng() % (w - 6), n = 1 + rng() % 3;
      int end = x + 6 + rng() % (w - x - 6);
      if (rng() % 2) {
        for (int i = end - 1; i >= x + n; --i) screen.At(i, y) = screen.At(i - n, y);
      } else {
        for (int i = x; i < end - n; ++i) screen.At(i, y) = screen.At(i + n, y);
      }
      for (int i = 0; i < n; ++i) screen.At(x + i, y).Char = static_cast<uint8_t>('a' + rng() % 26);
      break;
    }
    default: {
      int y = rng() % h, x = rng() % w, n = 1 + rng() % (w - x);
      TScreenCell c{static_cast<uint8_t>(rng() % 3 ? ' ' : 0xCD), static_cast<uint8_t>(rng())};
      for (int i = 0; i < n; ++i) screen.At(x + i, y) = c;
      break;
    }
  }
}

// Every cell a letter: 'A' at the top left, the next letter to the right
// and below.
void FillWithLetters(TScreenBuffer& screen, uint8_t attr) {
  for (int y = 0; y < screen.Height(); ++y)
    for (int x = 0; x < screen.Width(); ++x) screen.At(x, y) = {static_cast<uint8_t>('A' + (x + y) % 26), attr};
}

const char* TerminalName(const char* param) { return std::string(param) == "plain" ? PlainTerminalType() : param; }

class FrameRendererTest : public testing::TestWithParam<const char*> {};

// Every cell that a real terminal emulator shows after each frame is the
// buffer's, whichever ways of shortening the frame the terminal allows.
TEST_P(FrameRendererTest, TerminalShowsEveryFrameExactly) {
  TTerminfoCaps caps = CapsFor(TerminalName(GetParam()));
  TFrameRenderer renderer(caps);
  TVtermScreen vt(80, 25);
  TScreenBuffer screen(80, 25);
  std::mt19937 rng(7);
  for (int frame = 0; frame < 400; ++frame) {
    if (frame == 0) Scribble(screen, rng, 300);
    else if (rng() % 2) Shape(screen, rng);
    else Scribble(screen, rng, static_cast<int>(rng() % 20));
    if (frame == 30) renderer.Invalidate();
    std::string out;
    renderer.Render(screen, 80, 25, out);
    vt.Feed(out);
    ASSERT_EQ(vt.Mismatch(screen, caps.Colors, 80, 25), "") << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, FrameRendererTest,
                         testing::Values("xterm-256color", "tmux-256color", "xterm", "plain"));

TEST(FrameRendererTest, SendsOnlyWhatChanged) {
  TTerminfoCaps caps = CapsFor("xterm-256color");
  TFrameRenderer renderer(caps);
  TScreenBuffer screen(80, 25);
  std::string out;
  renderer.Render(screen, 80, 25, out);
  EXPECT_LT(out.size(), 80u * 25u / 4) << "blank rows go out as repeats";

  out.clear();
  renderer.Render(screen, 80, 25, out);
  EXPECT_EQ(out, "") << "an unchanged frame sends nothing";

  screen.At(40, 12) = {0xF0, 0x1E};  // "≡" in yellow on blue
  out.clear();
  renderer.Render(screen, 80, 25, out);
  EXPECT_EQ(out, "\x1b[13;41H\x1b[93;44m≡") << "both colours in one sequence";
}

// Without colours: reversed where the background is the lighter, bold for
// bright text, dim for dark grey on black.
TEST(FrameRendererTest, MonochromeShowsTheLooksItHas) {
  TTerminfoCaps caps = CapsFor("xterm-256color");
  caps.Colors = 0;
  ASSERT_FALSE(caps.Dim.empty());
  TFrameRenderer renderer(caps);
  TScreenBuffer screen(80, 25);
  std::string out;
  renderer.Render(screen, 80, 25, out);
  const struct {
    uint8_t Attr;
    std::string Looks;
  } cases[] = {{0x08, caps.Dim}, {0x0F, caps.Bold}, {0x70, caps.Reverse}, {0x78, caps.Reverse + caps.Bold}, {0x07, ""}};
  for (const auto& c : cases) {
    screen.At(10, 5) = {'x', c.Attr};
    out.clear();
    renderer.Render(screen, 80, 25, out);
    EXPECT_NE(out.find(caps.ExitAttributes + c.Looks + "x"), std::string::npos) << std::hex << int(c.Attr);
  }
}

// A text scrolled by a line and a character typed into a line: where the
// terminal can scroll and insert, the frame holds that and little else;
// where it cannot, the rows and cells are written again.
TEST(FrameRendererTest, ScrollsAndInsertsWhereTheTerminalCan) {
  struct {
    const char* Term;
    bool Shifts;
  } cases[] = {{"xterm-256color", true}, {"tmux-256color", true}, {"plain", false}};
  for (const auto& c : cases) {
    TTerminfoCaps caps = CapsFor(TerminalName(c.Term));
    TFrameRenderer renderer(caps);
    TVtermScreen vt(80, 25);
    TScreenBuffer screen(80, 25);
    auto text = [](int line, int x) { return static_cast<uint8_t>(x > 3 && x < 40 ? 'a' + (line * 7 + x) % 26 : ' '); };
    for (int y = 1; y < 24; ++y)
      for (int x = 0; x < 80; ++x) screen.At(x, y) = {text(y, x), 0x1E};
    // Renders the screen's changes into the emulator; returns the bytes.
    auto frame = [&] {
      std::string out;
      renderer.Render(screen, 80, 25, out);
      vt.Feed(out);
      return out;
    };
    frame();

    for (int y = 1; y < 24; ++y)  // one line down in the text
      for (int x = 0; x < 80; ++x) screen.At(x, y) = {text(y + 1, x), 0x1E};
    std::string out = frame();
    EXPECT_EQ(vt.Mismatch(screen, caps.Colors, 80, 25), "") << c.Term;
    EXPECT_EQ(out.size() < 120, c.Shifts) << c.Term << " scroll: " << out.size() << " bytes";

    for (int x = 79; x > 4; --x) screen.At(x, 10) = screen.At(x - 1, 10);  // "x" typed at column 4
    screen.At(4, 10).Char = 'x';
    out = frame();
    EXPECT_EQ(vt.Mismatch(screen, caps.Colors, 80, 25), "") << c.Term;
    EXPECT_EQ(out.size() < 16, c.Shifts) << c.Term << " insert: " << out.size() << " bytes";

    // The same in rows whose last cell stays (a window's frame): the cells
    // pushed toward it or pulled from it are made up at the other end.
    for (int y : {12, 14}) screen.At(79, y) = {0xBA, 0x1F};
    frame();
    for (int x = 78; x > 4; --x) screen.At(x, 12) = screen.At(x - 1, 12);  // typed at column 4
    screen.At(4, 12).Char = 'x';
    for (int x = 4; x < 78; ++x) screen.At(x, 14) = screen.At(x + 1, 14);  // scrolled sideways
    screen.At(78, 14).Char = ' ';
    out = frame();
    EXPECT_EQ(vt.Mismatch(screen, caps.Colors, 80, 25), "") << c.Term;
    EXPECT_EQ(out.size() < 50, c.Shifts) << c.Term << " shifts before a frame: " << out.size() << " bytes";
  }
}

// A text scrolled by a line in which two lines look like their
// neighbours moved sideways: too few rows for a window shift, so the frame
// is still a scroll, not every row written again.
TEST(FrameRendererTest, ScrollsWhereAWindowShiftIsNotMade) {
  TTerminfoCaps caps = CapsFor("xterm-256color");
  TFrameRenderer renderer(caps);
  TVtermScreen vt(80, 25);
  TScreenBuffer screen(80, 25);
  // Lines 3 to 5 are one text moved left by a column each.
  auto text = [](int line, int x) {
    if (line >= 3 && line <= 5) return static_cast<uint8_t>(x + line < 60 ? 'a' + (x + line) % 26 : ' ');
    return static_cast<uint8_t>(x > 3 && x < 40 ? 'a' + (line * 7 + x * 3) % 26 : ' ');
  };
  auto draw = [&](int first) {
    for (int y = 1; y < 24; ++y)
      for (int x = 0; x < 80; ++x) screen.At(x, y) = {text(first + y, x), 0x1E};
    std::string out;
    renderer.Render(screen, 80, 25, out);
    vt.Feed(out);
    return out;
  };
  draw(1);
  std::string out = draw(2);
  EXPECT_EQ(vt.Mismatch(screen, caps.Colors, 80, 25), "");
  EXPECT_LT(out.size(), 120u);
}

// Typing at a line's end while a field in another colour far below counts
// the column: the cursor is saved at the text and restored with its colour
// after the field, so a key costs the character, the field's address,
// colour and digit, and four bytes; a blank typed costs as much. Where the
// terminal's own screen is entered by saving the cursor (the shell's place
// kept there), no save of ours may overwrite it.
TEST(FrameRendererTest, TypingComesBackToTheTextBySavingTheCursor) {
  for (bool screenSavesCursor : {false, true}) {
    TTerminfoCaps caps = CapsFor("xterm-256color");
    if (screenSavesCursor) caps.EnterCaMode = "\x1b" "7\x1b[?47h";
    TFrameRenderer renderer(caps);
    TVtermScreen vt(80, 25);
    TScreenBuffer screen(80, 25);
    screen.Cursor = TCursorShape::Underline;
    screen.CursorY = 2;
    for (int x = 0; x < 80; ++x) screen.At(x, 2) = {' ', 0x1E};
    auto frame = [&] {
      std::string out;
      renderer.Render(screen, 80, 25, out);
      vt.Feed(out);
      int x, y;
      vt.Cursor(x, y);
      EXPECT_EQ(vt.Mismatch(screen, caps.Colors, 80, 25), "");
      EXPECT_TRUE(x == screen.CursorX && y == screen.CursorY) << x << "," << y;
      return out;
    };
    std::string typed = "mov ax, 1";
    for (size_t i = 0; i < typed.size(); ++i) {
      screen.At(static_cast<int>(i), 2).Char = static_cast<uint8_t>(typed[i]);
      screen.At(40, 23) = {static_cast<uint8_t>('0' + i % 10), 0x1F};
      screen.CursorX = static_cast<int>(i) + 1;
      std::string out = frame();
      EXPECT_EQ(out.find("\x1b" "7") != std::string::npos, !screenSavesCursor) << i;
      if (i > 0 && !screenSavesCursor) EXPECT_EQ(out.size(), 19u) << i << " " << typed[i];
    }
  }
}

// A dialog drawn over text, its shadow two columns at the right of each
// row: the shadow's colour is set once for a pass down those columns, not
// twice on every row.
TEST(FrameRendererTest, AShadowIsDrawnInOnePassDownItsColumns) {
  TTerminfoCaps caps = CapsFor("xterm-256color");
  TFrameRenderer renderer(caps);
  TVtermScreen vt(80, 25);
  TScreenBuffer screen(80, 25);
  FillWithLetters(screen, 0x1E);
  std::string out;
  renderer.Render(screen, 80, 25, out);
  vt.Feed(out);
  for (int y = 5; y < 15; ++y) {
    for (int x = 20; x < 50; ++x) screen.At(x, y) = {static_cast<uint8_t>(x == 20 || x == 49 ? 0xBA : ' '), 0x7F};
    for (int x = 50; x < 52; ++x) screen.At(x, y).Attr = 0x08;
  }
  out.clear();
  renderer.Render(screen, 80, 25, out);
  vt.Feed(out);
  EXPECT_EQ(vt.Mismatch(screen, caps.Colors, 80, 25), "");
  size_t shadowColours = 0;
  for (size_t at = out.find("\x1b[90;40m"); at != std::string::npos; at = out.find("\x1b[90;40m", at + 1))
    ++shadowColours;
  EXPECT_EQ(shadowColours, 1u);
}

// A window's text scrolled sideways by a column: the rows go left
// together by a delete and an insert each, made as two passes down the
// window; the frame and the scroll bar stay where they are.
TEST(FrameRendererTest, ShiftsAWindowsRowsTogether) {
  for (const char* term : {"xterm-256color", "tmux-256color"}) {
    TTerminfoCaps caps = CapsFor(term);
    TFrameRenderer renderer(caps);
    TVtermScreen vt(80, 25);
    TScreenBuffer screen(80, 25);
    auto line = [](int y, int scroll, int x) {
      int col = x - 1 + scroll, len = 30 + (y * 7) % 40;
      return static_cast<uint8_t>(col < len ? 'a' + (y + col) % 26 : ' ');
    };
    auto draw = [&](int scroll) {
      for (int y = 2; y < 23; ++y) {
        screen.At(0, y) = {0xBA, 0x1F};
        for (int x = 1; x < 79; ++x) screen.At(x, y) = {line(y, scroll, x), 0x1E};
        screen.At(79, y) = {0xB1, 0x31};
      }
    };
    draw(0);
    std::string out;
    renderer.Render(screen, 80, 25, out);
    vt.Feed(out);
    for (int scroll = 1; scroll <= 3; ++scroll) {
      draw(scroll);
      out.clear();
      renderer.Render(screen, 80, 25, out);
      vt.Feed(out);
      EXPECT_EQ(vt.Mismatch(screen, caps.Colors, 80, 25), "") << term << " scroll " << scroll;
      // Written row by row the 21 rows would take some 40 bytes each.
      EXPECT_LT(out.size(), 21u * 14) << term << " scroll " << scroll;
    }
  }
}

// Addresses of the ANSI form are made without terminfo's interpreter; they
// must come out as terminfo makes them.
TEST(TerminfoCapsTest, AddressesAsTerminfoMakesThem) {
  TTerminfoCaps caps = CapsFor("xterm-256color");
  TTerminfoCaps other = caps;
  other.CursorAddress = "\x1b[%p1%{1}%+%d;%p2%{1}%+%dH";  // the same in another form: through terminfo
  for (auto [x, y] : {std::pair{0, 0}, {79, 24}, {9, 99}, {199, 5}}) EXPECT_EQ(caps.Goto(x, y), other.Goto(x, y));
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
  FillWithLetters(screen, 0x07);
  std::string out;
  renderer.Render(screen, 40, 10, out);
  vt.Feed(out);
  // Nothing wrapped into the next row: the last column of row 0 is intact.
  EXPECT_EQ(vt.At(39, 0).Char, U'A' + 39 % 26);
  EXPECT_EQ(vt.At(0, 1).Char, U'B');
  EXPECT_EQ(vt.At(39, 9).Char, U'A' + (39 + 9) % 26);
}

}  // namespace
