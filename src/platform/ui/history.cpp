#include "platform/ui/history.h"

#include "platform/ui/group.h"
#include "platform/ui/history_store.h"
#include "platform/ui/history_window.h"
#include "platform/ui/input_line.h"

namespace {

// "▐↓▌", the arrow highlighted.
constexpr char kIcon[] = {'\xDE', '~', '\x19', '~', '\xDD', 0};
// Rows of entries the list shows below the input line.
constexpr int kListRows = 7;

}  // namespace

THistory::THistory(const TRect& bounds, TInputLine* link, uint8_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
  Options |= ofPostProcess;
}

const TPalette& THistory::GetPalette() const {
  // arrow, sides
  static const TPalette palette{22, 23};
  return palette;
}

void THistory::Draw() {
  TDrawBuffer b;
  b.MoveCStr(0, kIcon, GetColor(0x0102));
  WriteLine(0, 0, Size.x, Size.y, b);
}

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds) {
  auto* w = new THistoryWindow(bounds, HistoryId);
  w->HelpCtx = Link->HelpCtx;
  return w;
}

void THistory::RecordHistory(std::string_view s) { HistoryAdd(HistoryId, s); }

void THistory::OpenList(TEvent& event) {
  ClearEvent(event);
  if (!Link || !Owner || !Link->Focus()) return;
  // Below the input line, as wide as it and its frame, inside the owner.
  TRect r = Link->GetBounds();
  r.a.x -= 1;
  r.b.x += 1;
  r.a.y -= 1;
  r.b.y += kListRows;
  TRect limits = Owner->GetExtent();
  r.Intersect(limits);
  r.b.y -= 1;
  if (r.Height() < 3 || r.Width() < 5) return;
  THistoryWindow* w = InitHistoryWindow(r);
  uint16_t command = Owner->ExecView(w);
  if (command == cmOK) {
    Link->SetText(w->GetSelection());
    Link->DrawView();
  }
  TView::Destroy(w);
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown ||
      (event.What == evKeyDown && event.KeyDown.KeyCode == kbDown && Link && (Link->State & sfFocused))) {
    OpenList(event);
  }
}

bool THistory::Valid(uint16_t command) {
  // Buttons announce every press (Cancel too); only an accepted OK counts.
  if (command == cmOK && Link) RecordHistory(Link->Data);
  return true;
}
