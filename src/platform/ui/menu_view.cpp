/*
 * Runs a menu as nested modal loops, one per open level, and turns the pick into a command.
 * HandleEvent starts the loop through the owner's ExecView, usually after putting the triggering
 * event back so that Execute reads it first. Execute opens a submenu through RunSubMenu, which
 * runs the box's own Execute with this view as its parent. A nonzero command returned by a box
 * ends each level above it; zero keeps the parent running. A box that closes on an event its
 * parent must see puts that event back, and may set the parent's Reopen_ so the bar opens the next
 * box at once.
 */
#include "platform/ui/menu_view.h"

#include <algorithm>

#include "platform/dos/dos_text.h"
#include "platform/ui/group.h"
#include "platform/ui/hot_keys.h"
#include "platform/ui/menu_box.h"

namespace {

// Menu colours: normal, disabled, shortcut, selected, selected disabled,
// selected shortcut.
enum : uint8_t { cNormal = 1, cDisabled = 2, cShortcut = 3, cSelected = 4, cSelDisabled = 5, cSelShortcut = 6 };

}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), Menu(menu), ParentMenu(parentMenu) {
  // Without broadcasts HandleEvent would miss cmCommandSetChanged, and the greyed items would go
  // stale on screen.
  EventMask |= evBroadcast;
}

const TPalette& TMenuView::GetPalette() const {
  static const TPalette palette = {2, 3, 4, 5, 6, 7};
  return palette;
}

// Packs two colour indices, hot letter in the high byte: a selected enabled item asks for 6 << 8 |
// 4 = 0x0604. Disabled items use the same index in both bytes, so their hot letter does not stand
// out.
uint16_t TMenuView::ItemColors(const TMenuItem* item) const {
  bool selected = item == Current;
  if (item->Disabled()) return GetColor(selected ? (cSelDisabled << 8 | cSelDisabled) : (cDisabled << 8 | cDisabled));
  return GetColor(selected ? (cSelShortcut << 8 | cSelected) : (cShortcut << 8 | cNormal));
}

TMenuItem* TMenuView::FindItem(unsigned char ch) const {
  // Items without a hot letter report 0, so a zero ch must not get as far as the comparison.
  if (!ch || !Menu) return nullptr;
  for (TMenuItem* p = Menu->Items; p; p = p->Next)
    if (!p->IsLine() && ::HotKey(p->Name) == UpperCase437(ch)) return p;
  return nullptr;
}

TMenuItem* TMenuView::HotKey(TKeyCode keyCode) const {
  if (!Menu || keyCode == kbNoKey) return nullptr;
  if (HotKeysOf_ != Menu) {
    HotKeys_.clear();
    struct Gather {
      static void In(TMenu* menu, std::vector<std::pair<TKeyCode, TMenuItem*>>& keys) {
        for (TMenuItem* p = menu->Items; p; p = p->Next) {
          // An entry that opens a submenu contributes its children's keys but not its own KeyCode.
          if (p->SubMenu) In(p->SubMenu, keys);
          else if (!p->IsLine() && p->KeyCode != kbNoKey) keys.emplace_back(p->KeyCode, p);
        }
      }
    };
    Gather::In(Menu, HotKeys_);
    // The stable sort keeps menu order among equal keys, and lower_bound lands on the first of
    // them, so the earliest item wins when two share a key.
    std::stable_sort(HotKeys_.begin(), HotKeys_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    HotKeysOf_ = Menu;
  }
  auto found = std::lower_bound(HotKeys_.begin(), HotKeys_.end(), keyCode,
                                [](const auto& entry, TKeyCode key) { return entry.first < key; });
  return found != HotKeys_.end() && found->first == keyCode ? found->second : nullptr;
}

TRect TMenuView::GetItemRect(const TMenuItem*) const { return TRect(); }

TMenuView* TMenuView::NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) {
  return new TMenuBox(bounds, menu, parentMenu);
}

TMenuView* TMenuView::TopMenu() {
  TMenuView* p = this;
  while (p->ParentMenu) p = p->ParentMenu;
  return p;
}

uint16_t TMenuView::GetHelpCtx() {
  // An open box without a highlighted item falls back to the parent entry that opened it, and
  // finally to the view's own context.
  for (TMenuView* p = this; p; p = p->ParentMenu)
    if (p->Current) return p->Current->HelpCtx;
  return HelpCtx;
}

TMenuItem* TMenuView::ItemAt(TPoint mouse) const {
  TPoint local = MakeLocal(mouse);
  for (TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next)
    if (!p->IsLine() && GetItemRect(p).Contains(local)) return p;
  return nullptr;
}

// Walks the chain cyclically and skips separators. With items A, line, B, a forward step from A
// gives B and another wraps to A; backwards from A gives B. A null from means before the first
// item when going forwards and past the last when going backwards.
TMenuItem* TMenuView::Step(TMenuItem* from, bool forwards) const {
  if (!Menu || !Menu->Items) return nullptr;
  auto after = [&](TMenuItem* p) { return p && p->Next ? p->Next : Menu->Items; };
  auto before = [&](TMenuItem* p) {
    TMenuItem* q = Menu->Items;
    TMenuItem* last = nullptr;
    for (; q; q = q->Next) {
      if (q->Next == p) return q;
      last = q;
    }
    return last;
  };
  TMenuItem* p = from;
  // In a menu of separators only, starting from null, p never equals from again; the bound ends
  // the loop and from is returned.
  for (int guard = 0; guard < 1000; ++guard) {
    p = forwards ? after(p) : before(p);
    if (p && !p->IsLine()) return p;
    if (p == from) break;
  }
  return from;
}

// The command passed in is dropped: Execute returns its own result, which is 0 unless an item was
// chosen.
void TMenuView::EndModal(uint16_t) { Ended_ = true; }

uint16_t TMenuView::RunSubMenu() {
  if (!Owner || !Current || !Current->SubMenu) return 0;
  TRect item = GetItemRect(Current);
  // The box's frame starts under the bar entry, or two columns into the item.
  TPoint anchor = Origin + TPoint{IsBar() ? item.a.x : item.a.x + 2, item.b.y};
  // The anchor and the limits are both in the owner's coordinates, because the owner runs the box
  // as its own view.
  TMenuView* box = NewSubView(TMenuBox::BoxRect(Current->SubMenu, anchor, Owner->GetExtent()),
                              Current->SubMenu, this);
  uint16_t command = Owner->ExecView(box);
  Destroy(box);
  return command;
}

uint16_t TMenuView::Execute() {
  Ended_ = false;
  Reopen_ = false;
  bool autoOpen = false;  // the bar opens the box of each entry it moves to
  uint16_t result = 0;
  Current = Menu ? Menu->Default : nullptr;
  // A new TMenu has its first item as Default, and that may be a separator.
  if (Current && Current->IsLine()) Current = Step(Current, true);
  DrawView();

  // Ends this level, handing the event on to the parent menu.
  auto leaveToParent = [&](const TEvent& e) {
    // The flag is set on the parent, which reads it once RunSubMenu returns 0; the event put back
    // then tells it where to move.
    ParentMenu->Reopen_ = true;
    PutEvent(e);
    Ended_ = true;
  };
  auto inParents = [&](TPoint where) {
    for (TMenuView* p = ParentMenu; p; p = p->ParentMenu)
      if (p->MouseInView(where)) return true;
    return false;
  };

  while (!Ended_) {
    TEvent e;
    GetEvent(e);
    TAction action = TAction::None;
    switch (e.What) {
      case evMouseDown:
        if (MouseInView(e.Mouse.Where)) {
          if (TMenuItem* p = ItemAt(e.Mouse.Where)) {
            Current = p;
            DrawView();
            // In a box, pressing on a plain item only highlights it; the release over the same
            // item chooses it. The bar acts on the press already.
            if (IsBar() || p->SubMenu) action = TAction::Open;
          }
        } else if (ParentMenu && inParents(e.Mouse.Where)) {
          leaveToParent(e);
        } else if (ParentMenu) {
          PutEvent(e);  // the parents close too
          Ended_ = true;
        } else {
          Ended_ = true;
        }
        break;
      case evMouseUp:
        if (MouseInView(e.Mouse.Where)) {
          TMenuItem* p = ItemAt(e.Mouse.Where);
          if (p && p == Current) action = p->SubMenu ? TAction::Open : TAction::Choose;
        }
        break;
      case evMouseMove:
        // Only dragging moves the highlight; movement with no button held is ignored.
        if (!e.Mouse.Buttons) break;
        if (MouseInView(e.Mouse.Where)) {
          TMenuItem* p = ItemAt(e.Mouse.Where);
          if (p && p != Current) {
            Current = p;
            DrawView();
          }
          // After a drag from a box back to the bar, this opens the entry under the mouse even if
          // it is already Current.
          if (p && IsBar() && autoOpen) action = TAction::Open;
        } else if (ParentMenu && inParents(e.Mouse.Where)) {
          leaveToParent(e);
        }
        break;
      case evKeyDown: {
        TKeyCode key = e.KeyDown.KeyCode;
        switch (key) {
          case kbUp:
          case kbDown:
            if (IsBar()) {
              if (key == kbDown && Current) action = TAction::Open;
            } else {
              Current = Step(Current, key == kbDown);
              DrawView();
            }
            break;
          case kbLeft:
          case kbRight:
            if (IsBar()) {
              Current = Step(Current, key == kbRight);
              DrawView();
              if (autoOpen) action = TAction::Open;
            } else if (ParentMenu && ParentMenu->IsBar()) {
              leaveToParent(e);
            }
            break;
          case kbHome:
          case kbEnd:
            // End steps backwards from the first item, which wraps to the last one that is not a
            // separator.
            Current = key == kbHome ? Step(nullptr, true) : Step(Menu->Items, false);
            DrawView();
            break;
          case kbEnter:
            if (Current) action = Current->SubMenu ? TAction::Open : TAction::Choose;
            break;
          case kbEsc:
            // Esc in a box of the bar closes the whole menu: the bar gets
            // the Esc too and gives the keys back to the desktop.
            if (ParentMenu && ParentMenu->IsBar()) PutEvent(e);
            Ended_ = true;
            break;
          default: {
            unsigned char alt = GetAltChar(key);
            if (alt && ParentMenu) {
              leaveToParent(e);  // Alt letters belong to the bar
            } else if (TMenuItem* p = FindItem(alt ? alt : e.KeyDown.CharCode())) {
              Current = p;
              DrawView();
              action = p->SubMenu ? TAction::Open : TAction::Choose;
            } else if (TMenuItem* hot = TopMenu()->HotKey(key); hot && !hot->Disabled()) {
              result = hot->Command;
              Ended_ = true;
            }
          }
        }
        break;
      }
      case evCommand:
        // F10 again closes; any other command is carried out after.
        if (e.Message.Command != cmMenu || ParentMenu) PutEvent(e);
        Ended_ = true;
        break;
    }

    if (action == TAction::Open && Current && Current->SubMenu) {
      result = RunSubMenu();
      if (result) {
        Ended_ = true;
      } else {
        // True only if the box left through leaveToParent. With Right pressed in a drop-down, the
        // bar reads that key again, steps to the next entry and opens it; after a plain close it
        // would only move the highlight.
        autoOpen = Reopen_;
        Reopen_ = false;
      }
    } else if ((action == TAction::Open || action == TAction::Choose) && Current &&
               !Current->SubMenu && !Current->Disabled()) {
      // Open also gets here for a bar entry without a submenu, which acts like a chosen item. A
      // disabled item leaves the menu open.
      result = Current->Command;
      Ended_ = true;
    }
  }
  // Default must be stored before Current is cleared; clearing it removes the highlight and lets
  // GetHelpCtx fall back to the view's own context.
  if (Current && Menu) Menu->Default = Current;
  Current = nullptr;
  DrawView();
  return result;
}

void TMenuView::HandleEvent(TEvent& event) {
  if (!Menu) return;
  auto run = [&](bool putBack) {
    // The event has to be put back before ClearEvent empties it, or Execute would not see the
    // click or Alt key that started the menu.
    if (putBack) PutEvent(event);
    ClearEvent(event);
    uint16_t command = Owner ? Owner->ExecView(this) : 0;
    // The command is posted as a new event rather than carried out here, and dropped if it is
    // disabled.
    if (command && CommandEnabled(command)) {
      TEvent e;
      e.What = evCommand;
      e.Message.Command = command;
      PutEvent(e);
    }
  };
  switch (event.What) {
    case evMouseDown:
      run(true);
      break;
    case evKeyDown:
      if (FindItem(GetAltChar(event.KeyDown.KeyCode))) {
        run(true);
      } else if (TMenuItem* p = HotKey(event.KeyDown.KeyCode); p && CommandEnabled(p->Command)) {
        // An item's key becomes its command without opening the menu. If the command is disabled
        // the key is left uncleared for other views.
        event.What = evCommand;
        event.Message.Command = p->Command;
        event.Message.InfoPtr = nullptr;
        PutEvent(event);
        ClearEvent(event);
      }
      break;
    case evCommand:
      if (event.Message.Command == cmMenu) run(false);
      break;
    case evBroadcast:
      if (event.Message.Command == cmCommandSetChanged) DrawView();
      break;
  }
}
