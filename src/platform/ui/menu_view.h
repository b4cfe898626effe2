#pragma once
// TMenuView: what the menu bar and its boxes share. A menu runs modally
// while the user picks in it (Execute returns the command chosen, 0 for
// none); submenus open as TMenuBox views run by the same owner.
//
// In a menu: arrows move, Enter chooses or opens, Esc closes one level (a
// drop-down of the bar: the whole menu), a hot letter chooses, an item's
// key chooses from anywhere, a click opens or chooses, a click outside
// closes. Every menu remembers its last item.
#include <utility>
#include <vector>

#include "platform/ui/menu.h"
#include "platform/ui/view.h"

class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* menu = nullptr, TMenuView* parentMenu = nullptr);

  // The item of this menu whose hot letter is ch (upper case), if any.
  TMenuItem* FindItem(unsigned char ch) const;
  // The item in this menu or its submenus whose key is keyCode, the first
  // in menu order. Every key typed asks the menu bar, so the keys are
  // gathered once, on first use: a menu is built whole before it is shown
  // and its items do not change afterwards (another Menu is gathered anew).
  TMenuItem* HotKey(TKeyCode keyCode) const;
  virtual TRect GetItemRect(const TMenuItem* item) const;
  // The box for a submenu of this menu.
  virtual TMenuView* NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

  uint16_t Execute() override;
  void EndModal(uint16_t command) override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  uint16_t GetHelpCtx() override;

  TMenu* Menu;
  TMenuView* ParentMenu;
  TMenuItem* Current = nullptr;

 protected:
  bool IsBar() const { return Size.y == 1 && !ParentMenu; }
  TMenuView* TopMenu();
  // Draw colours for an item: low byte normal, high byte hot letter.
  uint16_t ItemColors(const TMenuItem* item) const;

 private:
  enum class TAction { None, Open, Choose };
  TMenuItem* ItemAt(TPoint mouse) const;
  TMenuItem* Step(TMenuItem* from, bool forwards) const;
  // Opens the submenu of Current; returns its command, or 0 with the event
  // that closed it put back for this menu to see.
  uint16_t RunSubMenu();
  bool Ended_ = false;
  bool Reopen_ = false;  // a box closed so that this menu moves on and reopens
  // The items with a key, by key and then in menu order; of HotKeysOf_.
  mutable std::vector<std::pair<TKeyCode, TMenuItem*>> HotKeys_;
  mutable const TMenu* HotKeysOf_ = nullptr;
};
