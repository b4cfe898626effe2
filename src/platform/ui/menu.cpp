/*
 * Builds, links and frees the item chains that menus are made of. The builder functions allocate
 * each piece with new and link it in front of next. The operators change their left operand in
 * place and return it, so a run of + keeps working from the first submenu. Deleting a TMenu frees
 * the whole tree below it.
 */
#include "platform/ui/menu.h"

#include "platform/term/cp437.h"
#include "platform/ui/commands.h"
#include "platform/ui/view.h"

namespace {

// The application's "close all windows"; the framework only offers the item.
constexpr uint16_t kCloseAllCommand = 37;

}  // namespace

TMenuItem::TMenuItem(std::string_view name, uint16_t command, TKeyCode keyCode, uint16_t helpCtx,
                     std::string_view param, TMenuItem* next)
    : Next(next), Name(name), Command(command), KeyCode(keyCode), HelpCtx(helpCtx), Param(param) {}

TMenuItem::TMenuItem(std::string_view name, TKeyCode keyCode, TMenu* subMenu, uint16_t helpCtx,
                     TMenuItem* next)
    : Next(next), Name(name), Command(0), KeyCode(keyCode), HelpCtx(helpCtx), SubMenu(subMenu) {}

TMenuItem::~TMenuItem() { delete SubMenu; }

// Submenus and lines carry command 0, so they never count as disabled.
bool TMenuItem::Disabled() const { return Command != 0 && !TView::CommandEnabled(Command); }

// Finds the end by walking Next, so last may head a chain of its own, which is attached whole.
void TMenuItem::Append(TMenuItem* last) {
  TMenuItem* p = this;
  while (p->Next) p = p->Next;
  p->Next = last;
}

TMenu::~TMenu() {
  while (Items) {
    // Next is read before the delete, since the item is gone afterwards. An item's destructor
    // frees its submenu but not its Next, so this loop has to free the siblings.
    TMenuItem* next = Items->Next;
    delete Items;
    Items = next;
  }
}

TSubMenu::TSubMenu(std::string_view name, uint16_t helpCtx, TKeyCode keyCode)
    : TMenuItem(name, keyCode, new TMenu(), helpCtx) {}

TMenuItem* NewItem(std::string_view name, std::string_view keyLabel, TKeyCode keyCode,
                   uint16_t command, uint16_t helpCtx, TMenuItem* next) {
  return new TMenuItem(name, command, keyCode, helpCtx, keyLabel, next);
}

TMenuItem* NewSubMenu(std::string_view name, uint16_t helpCtx, TMenu* menu, TMenuItem* next) {
  return new TMenuItem(name, kbNoKey, menu, helpCtx, next);
}

TMenuItem* NewLine(TMenuItem* next) { return new TMenuItem("", 0, kbNoKey, 0, {}, next); }

TMenu* NewMenu(TMenuItem* items) { return new TMenu(items); }

TMenuItem& NewLineItem() { return *NewLine(); }

TSubMenu& operator+(TSubMenu& s, TMenuItem& item) {
  // Items added after a following submenu belong to that last submenu.
  TSubMenu* target = &s;
  // The cast passes over plain items and entries made by NewSubMenu, which are not TSubMenu
  // objects.
  for (TMenuItem* p = s.Next; p; p = p->Next)
    if (auto* sub = dynamic_cast<TSubMenu*>(p)) target = sub;
  TMenu* menu = target->SubMenu;
  if (!menu->Items) {
    // The first item also becomes Default, so the menu opens with it highlighted.
    menu->Items = menu->Default = &item;
  } else {
    menu->Items->Append(&item);
  }
  return s;
}

TSubMenu& operator+(TSubMenu& s, TSubMenu& t) {
  s.Append(&t);
  return s;
}

TMenuItem& operator+(TMenuItem& a, TMenuItem& b) {
  a.Append(&b);
  return a;
}

TMenuItem* StdWindowMenuItems(TMenuItem* next) {
  return NewItem(ToCp437("Fenster ne~b~eneinander"), "", kbNoKey, cmTile, 0xFF20,
         NewItem(ToCp437("~V~erschieben/Größe ändern"), "", kbNoKey, cmResize, 0xFF23,
         NewItem(ToCp437("~F~enster vergrößern"), "F5", kbF5, cmZoom, 0xFF24,
         NewItem(ToCp437("F~e~nster anordnen"), "", kbNoKey, cmCascade, 0xFF21,
         NewItem(ToCp437("~N~ächste Fenster"), "F6", kbF6, cmNext, 0xFF25,
         NewItem(ToCp437("~L~etzte Fenster"), "Shift+F6", kbShiftF6, cmPrev, 0xFF26,
         NewItem(ToCp437("Fen~s~ter schließen"), "Alt+F3", kbAltF3, cmClose, 0xFF27,
         NewItem(ToCp437("~A~lle Fenster schließen"), "", kbNoKey, kCloseAllCommand, 0xFF22, next))))))));
}
