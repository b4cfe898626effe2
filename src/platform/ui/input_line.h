#pragma once
// TInputLine: a one-line text field of at most MaxLen characters that
// scrolls sideways, with insert and overwrite (Ins), word steps, a
// selection by Shift+keys or the mouse, and the whole text selected when
// the field gets the focus. Its data is a length byte and MaxLen bytes.
#include <string>

#include "platform/ui/view.h"

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int maxLen);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void SetState(uint16_t aState, bool enable) override;
  size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // Selects the whole text (cursor at its end), or nothing.
  void SelectAll(bool enable);
  // Replaces the text (cut to MaxLen) and selects it all.
  void SetText(std::string_view text);
  const std::string& Text() const { return Data; }

  std::string Data;
  int MaxLen;
  int CurPos = 0;
  int FirstPos = 0;
  int SelStart = 0;
  int SelEnd = 0;

 private:
  bool HandleKey(TEvent& event);
  void HandleMouse(TEvent& event);
  // Moves the cursor; with extend the selection follows from its anchor.
  void MoveCursor(int pos, bool extend);
  void DeleteSelection();
  void InsertChar(char c);
  // Scrolls so that the cursor shows inside the arrows.
  void AdjustFirstPos();
  // The text position under a mouse column of the view.
  int MousePos(int localX) const;
  int WordLeft(int pos) const;
  int WordRight(int pos) const;
  int Visible() const { return Size.x - 2; }

  int Anchor_ = 0;
};
