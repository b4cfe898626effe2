#pragma once
// "Speicher": memory as hex bytes and their characters (code page 437),
// from DS:0000 at first. Enter asks for an address (memory_address.h);
// hex digits typed at the cursor's byte write it in place, the first
// digit its high half, the second its low half, and move on. What the last
// step wrote shows in the highlight colour.
#include <cstdint>

#include "debugger/debug_window.h"
#include "debugger/debugger_commands.h"

class TMemoryView : public TView {
 public:
  static constexpr const char* kTitle = "Speicher";
  static constexpr uint16_t kHelpCtx = hcDebugMemory;

  TMemoryView(const TRect& bounds, TDebugger& debugger);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void Refresh() { DrawView(); }
  // Bytes on a row: 16 where they fit, else 8, else 4.
  int PerRow() const;
  // Shows segment:offset with the cursor on it.
  void Show(uint16_t segment, uint16_t offset);
  void AskAddress();

  uint16_t Segment = 0;
  uint16_t Top = 0;     // the offset of the first row
  uint16_t Cursor = 0;  // the offset of the cursor's byte
  int HighHalf = -1;    // the first digit typed at the cursor, until the second

 private:
  void MoveCursor(int bytes);
  void TypeDigit(int digit);
  TDebugger& Debugger_;
};

using TMemoryWindow = TDebugViewWindow<TMemoryView>;
