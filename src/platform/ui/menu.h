#pragma once
// Menus as data: a TMenu holds a chain of items; an item either carries a
// command (with an optional key and the key label drawn right-aligned
// beside it) or opens a submenu (command 0). A TMenu owns its items and an
// item owns its submenu. Default is the item chosen last, highlighted when
// the menu opens again.
//
// Built with the chain builders
//   NewSubMenu("~D~atei", hcNoContext, NewMenu(
//     NewItem("~O~effnen", "F3", kbF3, cmOpen, hcNoContext,
//     NewLine(
//     NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcNoContext)))), next)
// or with operator+: *new TSubMenu("~D~atei", hcNoContext) + *new
// TMenuItem("~N~eu", cmNew, kbNoKey) + NewLineItem() + ...
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/term/key_codes.h"

struct TMenu;

struct TMenuItem {
  TMenuItem(std::string_view name, uint16_t command, TKeyCode keyCode,
            uint16_t helpCtx = 0, std::string_view param = {}, TMenuItem* next = nullptr);
  TMenuItem(std::string_view name, TKeyCode keyCode, TMenu* subMenu, uint16_t helpCtx = 0,
            TMenuItem* next = nullptr);
  virtual ~TMenuItem();
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  // A separator line has no name.
  bool IsLine() const { return Name.empty(); }
  // Greyed: its command is disabled in the command set.
  bool Disabled() const;
  void Append(TMenuItem* last);

  TMenuItem* Next;
  std::string Name;
  uint16_t Command;
  TKeyCode KeyCode;
  uint16_t HelpCtx;
  std::string Param;  // the key label; may be replaced at run time
  TMenu* SubMenu = nullptr;
};

struct TMenu {
  explicit TMenu(TMenuItem* items = nullptr) : Items(items), Default(items) {}
  ~TMenu();
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  TMenuItem* Items;
  TMenuItem* Default;
};

// A submenu entry for building with operator+.
class TSubMenu : public TMenuItem {
 public:
  TSubMenu(std::string_view name, uint16_t helpCtx, TKeyCode keyCode = kbNoKey);
};

TMenuItem* NewItem(std::string_view name, std::string_view keyLabel, TKeyCode keyCode,
                   uint16_t command, uint16_t helpCtx, TMenuItem* next = nullptr);
TMenuItem* NewSubMenu(std::string_view name, uint16_t helpCtx, TMenu* menu,
                      TMenuItem* next = nullptr);
TMenuItem* NewLine(TMenuItem* next = nullptr);
TMenu* NewMenu(TMenuItem* items);
TMenuItem& NewLineItem();

// s + item: item goes at the end of s's submenu. s + t (two submenus): t
// follows s in the chain. item + item: the second follows the first.
TSubMenu& operator+(TSubMenu& s, TMenuItem& item);
TSubMenu& operator+(TSubMenu& s, TSubMenu& t);
TMenuItem& operator+(TMenuItem& a, TMenuItem& b);

// The window menu's items in German, in front of next.
TMenuItem* StdWindowMenuItems(TMenuItem* next = nullptr);
