#pragma once
// Turns a screen buffer into the bytes that bring a terminal up to date.
// Keeps a shadow of what the terminal shows and sends only changed cells,
// code page 437 drawn as UTF-8, colours through terminfo.
#include <array>
#include <string>

#include "platform/term/screen_buffer.h"
#include "platform/term/terminfo_caps.h"

class TFrameRenderer {
 public:
  explicit TFrameRenderer(const TTerminfoCaps& caps);

  // Appends to out what changes the terminal (width x height cells) from
  // its last frame to screen; appends nothing when nothing changed.
  void Render(const TScreenBuffer& screen, int width, int height, std::string& out);
  // The terminal's content is unknown (start, resume, a repaint request):
  // the next frame clears and draws every cell.
  void Invalidate();

 private:
  void MoveTo(int x, int y, std::string& out);
  void SetAttr(uint8_t attr, std::string& out);
  void PutCell(const TScreenCell& cell, std::string& out);
  void ShowCursor(const TScreenBuffer& screen, int width, int height, std::string& out);

  const TTerminfoCaps& Caps_;
  std::array<std::string, 16> Fg_, Bg_;
  TScreenBuffer Shadow_;
  bool Repaint_ = true;
  int Attr_ = -1;             // the terminal's attribute; -1 unknown
  int CurX_ = -1, CurY_ = -1;  // where the terminal's cursor is; -1 unknown
  int ShapeShown_ = -1;        // TCursorShape last sent; -1 unknown
};
