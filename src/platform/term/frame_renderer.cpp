#include "platform/term/frame_renderer.h"

#include <algorithm>

#include "platform/term/cp437.h"

namespace {

// DOS colour numbers (blue 1, red 4) to ANSI ones (red 1, blue 4).
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Unchanged cells up to this many are rewritten rather than jumped over:
// that is shorter than a cursor address.
constexpr int kMaxRewrite = 4;

// DECSCUSR styles: blinking block and blinking underline, as on the PC.
constexpr int kBlockStyle = 1, kUnderlineStyle = 3;

}  // namespace

TFrameRenderer::TFrameRenderer(const TTerminfoCaps& caps) : Caps_(caps) {
  for (int c = 0; c < 16; ++c) {
    int ansi = kAnsiOf[c & 7] + (caps.Colors >= 16 ? (c & 8) : 0);
    Fg_[c] = caps.Foreground(ansi);
    Bg_[c] = caps.Background(ansi);
  }
}

void TFrameRenderer::Invalidate() {
  Repaint_ = true;
  Attr_ = -1;
  CurX_ = CurY_ = -1;
  ShapeShown_ = -1;
}

void TFrameRenderer::Render(const TScreenBuffer& screen, int width, int height, std::string& out) {
  int w = std::min(width, screen.Width()), h = std::min(height, screen.Height());
  if (Shadow_.Width() != w || Shadow_.Height() != h) {
    Shadow_.Resize(w, h);
    Repaint_ = true;
  }
  if (Repaint_) {
    out += Caps_.ExitAttributes;
    out += Caps_.ClearScreen;
    Attr_ = -1;
    CurX_ = CurY_ = 0;
  }
  for (int y = 0; y < h; ++y) {
    const TScreenCell* row = screen.Row(y);
    TScreenCell* shadow = Shadow_.Row(y);
    for (int x = 0; x < w; ++x) {
      if (!Repaint_ && row[x] == shadow[x]) continue;
      if (Caps_.ScrollsAtLastCell && y == height - 1 && x == width - 1) continue;
      // A short stretch of unchanged cells in the current colour is
      // cheaper to write again than to skip with a cursor address.
      if (CurY_ == y && CurX_ >= 0 && x > CurX_ && x - CurX_ <= kMaxRewrite) {
        bool sameAttr = true;
        for (int i = CurX_; i < x; ++i) sameAttr = sameAttr && row[i].Attr == Attr_;
        if (sameAttr)
          for (int i = CurX_; i < x; ++i) PutCell(row[i], out);
      }
      MoveTo(x, y, out);
      PutCell(row[x], out);
      shadow[x] = row[x];
    }
  }
  Repaint_ = false;
  ShowCursor(screen, w, h, out);
}

void TFrameRenderer::PutCell(const TScreenCell& cell, std::string& out) {
  SetAttr(cell.Attr, out);
  AppendUtf8(out, Cp437ToUnicode(cell.Char));
  ++CurX_;
}

// After the last column CurX_ is the width, which matches no cell: the
// terminal's cursor waits at the margin there, so the next cell is addressed.
void TFrameRenderer::MoveTo(int x, int y, std::string& out) {
  if (CurX_ == x && CurY_ == y) return;
  out += Caps_.Goto(x, y);
  CurX_ = x;
  CurY_ = y;
}

void TFrameRenderer::SetAttr(uint8_t attr, std::string& out) {
  if (attr == Attr_) return;
  int fg = attr & 0x0F, bg = attr >> 4;
  int oldFg = Attr_ < 0 ? -1 : Attr_ & 0x0F, oldBg = Attr_ < 0 ? -1 : Attr_ >> 4;
  if (Caps_.Colors >= 16) {
    if (Attr_ < 0) out += Caps_.ExitAttributes;
    if (fg != oldFg) out += Fg_[fg];
    if (bg != oldBg) out += Bg_[bg];
  } else if (Caps_.Colors >= 8) {
    // Bright foregrounds through bold; bright backgrounds do not exist here.
    bool bold = fg & 8, oldBold = oldFg >= 0 && (oldFg & 8);
    if (Attr_ < 0 || (oldBold && !bold)) {
      out += Caps_.ExitAttributes;
      oldFg = oldBg = -1;
      oldBold = false;
    }
    if (bold && !oldBold) out += Caps_.Bold;
    if (oldFg < 0 || (fg & 7) != (oldFg & 7)) out += Fg_[fg];
    if (oldBg < 0 || (bg & 7) != (oldBg & 7)) out += Bg_[bg];
  } else {
    // Monochrome: a background lighter than the text is shown reversed.
    out += Caps_.ExitAttributes;
    if ((bg & 7) > (fg & 7)) out += Caps_.Reverse;
    if (fg & 8) out += Caps_.Bold;
  }
  Attr_ = attr;
}

void TFrameRenderer::ShowCursor(const TScreenBuffer& screen, int width, int height, std::string& out) {
  TCursorShape shape = screen.Cursor;
  if (screen.CursorX < 0 || screen.CursorX >= width || screen.CursorY < 0 || screen.CursorY >= height)
    shape = TCursorShape::Hidden;
  if (shape != TCursorShape::Hidden) MoveTo(screen.CursorX, screen.CursorY, out);
  if (static_cast<int>(shape) == ShapeShown_) return;
  if (shape == TCursorShape::Hidden) {
    out += Caps_.HideCursor;
  } else {
    if (ShapeShown_ < 0 || ShapeShown_ == static_cast<int>(TCursorShape::Hidden)) out += Caps_.ShowCursor;
    out += Caps_.CursorStyle(shape == TCursorShape::Block ? kBlockStyle : kUnderlineStyle);
  }
  ShapeShown_ = static_cast<int>(shape);
}
