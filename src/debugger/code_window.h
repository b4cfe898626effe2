#pragma once
// "Code": the disassembly around CS:IP, one instruction a row with its
// address and bytes, the next instruction marked (►) and breakpoints (■),
// a label of the listing on a row of its own above its instruction. The
// top row says why the program stands still. The cursor row (arrow keys,
// PgUp, PgDn, the mouse; Home goes back to CS:IP) is where F4 runs to,
// Ctrl+F8 sets a breakpoint and F1 finds the instruction's help.
#include <cstdint>
#include <vector>

#include "debugger/debug_window.h"
#include "debugger/debugger_commands.h"
#include "debugger/disassembler.h"

class TCodeView : public TView {
 public:
  static constexpr const char* kTitle = "Code";
  static constexpr uint16_t kHelpCtx = hcDebugCode;

  TCodeView(const TRect& bounds, TDebugger& debugger);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // The cursor to CS:IP, scrolled into sight with some rows before it.
  void Follow();
  // Follows CS:IP when it has moved since; draws anew.
  void Refresh();

  uint16_t Segment = 0;
  uint16_t Top = 0;     // the offset of the first instruction shown
  uint16_t Cursor = 0;  // the offset of the cursor's instruction

  // The offset from which k instructions lead exactly to offset, found
  // by decoding forward; offset itself when none does.
  uint16_t StartAbove(uint16_t offset, int k) const;
  TInstruction At(uint16_t offset) const;

 private:
  struct TRow {
    uint16_t Offset;
    bool Label;
    TInstruction In;  // of an instruction's row
  };
  // The rows below the state line, as they are now.
  std::vector<TRow> Rows() const;
  // The cursor's instruction is on a row of shown (not the last one
  // unless lastToo).
  bool InSight(const std::vector<TRow>& shown, bool lastToo) const;
  void MoveCursor(int rows);
  TDebugger& Debugger_;
  uint16_t FollowedSegment_ = 0, FollowedOffset_ = 0;
  std::vector<TRow> Shown_;  // as drawn last
};

using TCodeWindow = TDebugViewWindow<TCodeView>;
