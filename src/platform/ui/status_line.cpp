/*
 * Shows the keys that fit the current help context and turns a key or a click on them into a
 * command. Update picks the definition whose range holds the context of the top view, and its
 * items then serve drawing, mouse and keys alike. A notice replaces the items on the screen only;
 * their keys go on working. The line owns its definitions, and each definition owns its items.
 */
#include "platform/ui/status_line.h"

#include "platform/ui/hot_keys.h"

namespace {

// Colours as the menu's: normal, disabled, shortcut, selected, selected
// disabled, selected shortcut.
enum : uint8_t { cNormal = 1, cDisabled = 2, cShortcut = 3, cSelected = 4, cSelDisabled = 5, cSelShortcut = 6 };

void FreeItems(TStatusItem* p) {
  while (p) {
    TStatusItem* next = p->Next;
    delete p;
    p = next;
  }
}

}  // namespace

TStatusDef::~TStatusDef() { FreeItems(Items); }

TStatusDef* NewStatusDef(uint16_t min, uint16_t max, TStatusItem* items, TStatusDef* next) {
  return new TStatusDef(min, max, items, next);
}

TStatusItem* NewStatusKey(std::string_view text, TKeyCode keyCode, uint16_t command, TStatusItem* next) {
  return new TStatusItem(text, keyCode, command, next);
}

TStatusItem* StdStatusKeys(TStatusItem* next) {
  return NewStatusKey("", kbAltX, cmQuit,
         NewStatusKey("", kbF10, cmMenu,
         NewStatusKey("", kbAltF3, cmClose,
         NewStatusKey("", kbF5, cmZoom,
         NewStatusKey("", kbCtrlF5, cmResize,
         NewStatusKey("", kbF6, cmNext,
         NewStatusKey("", kbShiftF6, cmPrev, next)))))));
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef* defs) : TView(bounds), Defs(defs) {
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  // Without broadcasts in the mask the line would miss cmCommandSetChanged and keep showing old
  // enabled and disabled colours.
  EventMask |= evBroadcast;
  FindItems();
}

TStatusLine::~TStatusLine() {
  while (Defs) {
    TStatusDef* next = Defs->Next;
    delete Defs;
    Defs = next;
  }
}

const TPalette& TStatusLine::GetPalette() const {
  static const TPalette palette = {2, 3, 4, 5, 6, 7};
  return palette;
}

void TStatusLine::FindItems() {
  Items = nullptr;
  // The first match wins, so a narrow range must stand before a wide one such as 0 to 0xFFFF. With
  // no match Items stays null and the line is empty.
  for (TStatusDef* d = Defs; d; d = d->Next) {
    if (ShownCtx_ >= d->Min && ShownCtx_ <= d->Max) {
      Items = d->Items;
      return;
    }
  }
}

void TStatusLine::Update() {
  TView* top = TopView();
  uint16_t h = top ? top->GetHelpCtx() : uint16_t{hcNoContext};
  // Idle calls this on every pass, so an unchanged context must cost no redraw.
  if (h == ShownCtx_) return;
  ShownCtx_ = h;
  FindItems();
  DrawView();
}

void TStatusLine::Draw() { DrawSelect(nullptr); }

void TStatusLine::SetNotice(std::string_view text) {
  Notice_ = text;
  DrawView();
}

void TStatusLine::ShowUntilKey(std::string_view text) {
  KeyNotice_ = text;
  DrawView();
}

void TStatusLine::DrawSelect(const TStatusItem* selected) {
  TDrawBuffer b;
  uint8_t normal = static_cast<uint8_t>(GetColor(cNormal));
  b.MoveChar(0, ' ', normal, Size.x);
  // The notice that lasts until a key hides the standing one, which shows again once the first is
  // cleared.
  if (!KeyNotice_.empty() || !Notice_.empty()) {
    b.MoveStr(1, KeyNotice_.empty() ? Notice_ : KeyNotice_, normal);
    WriteLine(0, 0, Size.x, 1, b);
    return;
  }
  int x = 0;
  for (const TStatusItem* p = Items; p; p = p->Next) {
    // An item without text takes no room and cannot be clicked, but HandleEvent still matches its
    // key.
    if (p->Text.empty()) continue;
    int len = CStrLen(p->Text);
    // Each item takes its length and a blank on either side. On 80 columns an item of length 8
    // still fits at column 70, but at 72 it ends the drawing, and no later item is tried.
    if (x + len + 2 > Size.x) break;
    bool enabled = CommandEnabled(p->Command);
    // The low byte is the colour of plain text, the high byte that of the shortcut; the item's
    // blanks use the low one.
    uint16_t colors = p == selected
                          ? GetColor(enabled ? (cSelShortcut << 8 | cSelected) : (cSelDisabled << 8 | cSelDisabled))
                          : GetColor(enabled ? (cShortcut << 8 | cNormal) : (cDisabled << 8 | cDisabled));
    b.MoveChar(x, ' ', static_cast<uint8_t>(colors), 1);
    b.MoveCStr(x + 1, p->Text, colors);
    b.MoveChar(x + len + 1, ' ', static_cast<uint8_t>(colors), 1);
    x += len + 2;
  }
  WriteLine(0, 0, Size.x, 1, b);
}

// Adds up the same widths as DrawSelect, so a change of spacing there must be made here too.
TStatusItem* TStatusLine::ItemAt(TPoint mouse) const {
  TPoint local = MakeLocal(mouse);
  if (local.y != 0) return nullptr;
  int x = 0;
  for (TStatusItem* p = Items; p; p = p->Next) {
    if (p->Text.empty()) continue;
    int w = CStrLen(p->Text) + 2;
    if (local.x >= x && local.x < x + w) return p;
    x += w;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // The key or click that clears the notice is not used up by that and still acts below.
  if ((event.What == evKeyDown || event.What == evMouseDown) && !KeyNotice_.empty()) {
    KeyNotice_.clear();
    DrawView();
  }
  switch (event.What) {
    case evMouseDown: {
      // The item under the mouse lights up; releasing on it gives its command.
      TStatusItem* shown = nullptr;
      auto follow = [&] {
        // Off the line there is no item, so moving away before letting go cancels the click.
        TStatusItem* p = MouseInView(event.Mouse.Where) ? ItemAt(event.Mouse.Where) : nullptr;
        if (p != shown) DrawSelect(shown = p);
      };
      DrawSelect(nullptr);
      follow();
      while (MouseEvent(event, evMouseMove)) follow();
      follow();  // where the button was released
      DrawSelect(nullptr);
      // A disabled item lights up too, in its own colour, but gives no command.
      if (shown && CommandEnabled(shown->Command)) {
        TEvent e;
        e.What = evCommand;
        e.Message.Command = shown->Command;
        PutEvent(e);
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      Update();  // keys typed ahead meet the definition of the view in front
      for (TStatusItem* p = Items; p; p = p->Next) {
        if (p->KeyCode == event.KeyDown.KeyCode && CommandEnabled(p->Command)) {
          // The event is rewritten in place, so GetEvent hands its caller the command instead of
          // the key. An item whose command is disabled is passed over, and a later one with the
          // same key can still match.
          event.What = evCommand;
          event.Message.Command = p->Command;
          event.Message.InfoPtr = nullptr;
          return;
        }
      }
      break;
    case evBroadcast:
      if (event.Message.Command == cmCommandSetChanged) DrawView();
      break;
  }
}
