/*
 * Shows the instructions around CS:IP and turns keys, clicks and commands into cursor moves and
 * debugger calls. Top and Cursor are offsets within Segment. Rows decodes forward from Top, Draw
 * keeps its result in Shown_, and both Follow and the mouse handling rely on that copy.
 * Instructions differ in length, so moving upwards means searching with StartAbove for a start
 * whose decoding arrives exactly at the wanted offset.
 */
#include "debugger/code_window.h"

#include <algorithm>

#include "debugger/debugger.h"
#include "debugger/debugger_commands.h"
#include "platform/term/cp437.h"

namespace {

constexpr uint8_t kCurrentMark = 0x10;     // ►
constexpr uint8_t kBreakpointMark = 0xFE;  // ■
// Rows kept above the next instruction when the view follows it.
constexpr int kContext = 2;
// The bytes shown of an instruction.
constexpr int kShownBytes = 6;

}  // namespace

TCodeView::TCodeView(const TRect& bounds, TDebugger& debugger) : TView(bounds), Debugger_(debugger) {
  // ofFirstClick lets the click that selects the view also place the cursor.
  Options |= ofSelectable | ofFirstClick;
  GrowMode = gfGrowHiX | gfGrowHiY;
}

TInstruction TCodeView::At(uint16_t offset) const { return Debugger_.Session().ShownAt(Segment, offset); }

uint16_t TCodeView::StartAbove(uint16_t offset, int k) const {
  // The farthest start whose chain meets offset: a longer chain has come
  // back into step with the real instructions more surely.
  int reach = std::min<int>(offset, 6 * k);
  // With offset 0x0100 and k 2 the first try starts 12 bytes back, at 0x00F4. A chain that steps
  // past 0x0100, or reaches it in fewer than two instructions, is dropped and 0x00F5 is tried
  // next.
  for (int back = reach; back > 0; --back) {
    uint16_t start = static_cast<uint16_t>(offset - back);
    std::vector<uint16_t> chain;
    uint16_t at = start;
    while (at < offset) {
      chain.push_back(at);
      at = static_cast<uint16_t>(at + At(at).Size);
    }
    // The chain holds the starts in ascending order without offset itself, so the k-th from its
    // end lies k instructions above.
    if (at == offset && static_cast<int>(chain.size()) >= k) return chain[chain.size() - static_cast<size_t>(k)];
  }
  // Also the answer for offset 0 or k 0, where the loop does not run: the cursor stays put at the
  // start of the segment.
  return offset;
}

std::vector<TCodeView::TRow> TCodeView::Rows() const {
  const TSourceMap& map = Debugger_.Session().Map();
  // The map is looked up by offset alone, so in another segment its labels would appear at
  // unrelated instructions.
  const bool mapped = Segment == Debugger_.Session().CodeSegment();
  std::vector<TRow> rows;
  uint16_t at = Top;
  while (static_cast<int>(rows.size()) < Size.y - 1) {
    if (mapped && map.LabelAt(at)) rows.push_back({at, true, {}});
    TInstruction in = At(at);
    // Taken before the instruction is moved into its row. The cast wraps past 0xFFFF to 0, within
    // the segment.
    uint16_t next = static_cast<uint16_t>(at + in.Size);
    // Checked again because a label may just have filled the last row.
    if (static_cast<int>(rows.size()) < Size.y - 1) rows.push_back({at, false, std::move(in)});
    at = next;
  }
  return rows;
}

bool TCodeView::InSight(const std::vector<TRow>& shown, bool lastToo) const {
  // A label row has the offset of the instruction below it. If it counted, a label on the last row
  // would pass for an instruction that is not shown.
  auto it = std::find_if(shown.begin(), shown.end(), [&](const TRow& row) { return !row.Label && row.Offset == Cursor; });
  return it != shown.end() && (lastToo || it + 1 != shown.end());
}

// While CS:IP stays where it was last followed, the user's cursor and scroll position survive the
// redraw.
void TCodeView::Refresh() {
  const TRegisters r = Debugger_.Session().Machine().Registers();
  if (r.CS != FollowedSegment_ || r.IP() != FollowedOffset_) Follow();
  else DrawView();
}

void TCodeView::Follow() {
  const TRegisters r = Debugger_.Session().Machine().Registers();
  FollowedSegment_ = r.CS;
  FollowedOffset_ = r.IP();
  Cursor = r.IP();
  // A small window keeps fewer rows above it; in sight and not on the
  // last row, the view stays.
  const int context = std::min(kContext, (Size.y - 1) / 3);
  // The segment is compared first because the rows in Shown_ hold offsets only and could match by
  // chance in another segment.
  if (Segment != r.CS || !InSight(Shown_, false)) {
    Segment = r.CS;
    // A view 20 rows high keeps min(2, 19 / 3) = 2 instructions above, one of 5 rows keeps 1, and
    // one of 3 rows keeps none.
    Top = StartAbove(Cursor, context);
  }
  DrawView();
}

void TCodeView::Draw() {
  const TDebugSession& session = Debugger_.Session();
  const TRegisters r = session.Machine().Registers();
  const uint8_t normal = static_cast<uint8_t>(GetColor(dcNormal));
  TDrawBuffer b;
  b.MoveChar(0, ' ', normal, Size.x);
  b.MoveStr(1, Debugger_.StateText(), static_cast<uint8_t>(GetColor(dcChanged)));
  WriteLine(0, 0, Size.x, 1, b);
  const TSourceMap& map = session.Map();
  Shown_ = Rows();
  for (int y = 1; y < Size.y; ++y) {
    b.MoveChar(0, ' ', normal, Size.x);
    if (static_cast<size_t>(y - 1) < Shown_.size()) {
      const TRow& row = Shown_[static_cast<size_t>(y - 1)];
      if (row.Label) {
        b.MoveStr(1, *map.LabelAt(row.Offset) + ":", normal);
      } else {
        const TInstruction& in = row.In;
        // An ended program has no next instruction.
        const bool current = Segment == r.CS && row.Offset == r.IP() && !session.Ended();
        const bool breakpoint = session.Breakpoints().count(Linear(Segment, row.Offset)) != 0;
        const bool cursor = row.Offset == Cursor && GetState(sfFocused);
        uint8_t attr = static_cast<uint8_t>(
            GetColor(cursor ? dcCursor : current ? dcCurrent : breakpoint ? dcBreakpoint : dcNormal));
        b.MoveChar(0, ' ', attr, Size.x);
        if (breakpoint) b.PutChar(0, kBreakpointMark);
        // Written after the breakpoint mark in the same cell, so at the next instruction ►
        // replaces ■.
        if (current) b.PutChar(0, kCurrentMark);
        std::string bytes;
        for (int i = 0; i < std::min<int>(in.Size, kShownBytes); ++i)
          bytes += Hex2(session.Machine().Memory().Byte(Linear(Segment, static_cast<uint16_t>(row.Offset + i))));
        if (in.Size > kShownBytes) bytes += "+";
        std::string text = Hex4(Segment) + ":" + Hex4(row.Offset) + " " + bytes;
        // The address and its blank take 10 characters, six bytes 12 and the "+" one more, 23 in
        // all; padding to 24 aligns the instruction texts and leaves a gap.
        text.resize(std::max<size_t>(text.size() + 1, 24), ' ');
        b.MoveStr(1, text + in.Text(), attr);
      }
    }
    WriteLine(0, y, Size.x, 1, b);
  }
}

// Counts instructions, not screen rows: labels passed on the way are not counted.
void TCodeView::MoveCursor(int rows) {
  for (; rows > 0; --rows) Cursor = static_cast<uint16_t>(Cursor + At(Cursor).Size);
  for (; rows < 0; ++rows) Cursor = StartAbove(Cursor, 1);
  std::vector<TRow> shown = Rows();
  if (!InSight(shown, true)) {
    // Out of sight: above, it becomes the top; below, the last row.
    bool above = static_cast<uint16_t>(Cursor - Top) > static_cast<uint16_t>(shown.back().Offset - Top);
    Top = above ? Cursor : StartAbove(Cursor, std::max(1, Size.y - 3));
  }
  DrawView();
}

void TCodeView::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      TPoint at = MakeLocal(event.Mouse.Where);
      if (at.y >= 1 && static_cast<size_t>(at.y - 1) < Shown_.size()) {
        // Row 0 is the state line, hence y - 1. A click on a label picks the instruction it names,
        // since both rows have the same offset.
        Cursor = Shown_[static_cast<size_t>(at.y - 1)].Offset;
        DrawView();
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      switch (event.KeyDown.KeyCode) {
        case kbUp: MoveCursor(-1); break;
        case kbDown: MoveCursor(1); break;
        case kbPgUp: MoveCursor(-(Size.y - 2)); break;
        case kbPgDn: MoveCursor(Size.y - 2); break;
        case kbHome: Follow(); break;
        // Other keys leave uncleared, so that later handlers can still take them.
        default: return;
      }
      ClearEvent(event);
      break;
    case evCommand:
      // The cursor's instruction, rather than the source's caret.
      switch (event.Message.Command) {
        case cmDebugRunToCursor: Debugger_.RunTo(Segment, Cursor); break;
        case cmDebugToggleBreakpoint: Debugger_.ToggleBreakpointAt(Segment, Cursor); break;
        case cmInstructionHelp: Debugger_.InstructionHelp(At(Cursor)); break;
        default: return;
      }
      ClearEvent(event);
      break;
  }
}
