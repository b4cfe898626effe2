/*
 * Lays the entries out on one row, drawing each in the rectangle that mouse lookup also uses.
 */
#include "platform/ui/menu_bar.h"

#include "platform/ui/hot_keys.h"

TMenuBar::TMenuBar(const TRect& bounds, TMenu* menu) : TMenuView(bounds, menu) {
  GrowMode = gfGrowHiX;
  Options |= ofPreProcess;
}

// The bar frees the menu it was given, while the boxes only borrow theirs.
TMenuBar::~TMenuBar() { delete Menu; }

TRect TMenuBar::GetItemRect(const TMenuItem* item) const {
  int x = 1;
  for (const TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next) {
    // One blank goes on each side: a CStrLen of 5 fills columns 1 to 7, and the next entry starts
    // at 8.
    int w = CStrLen(p->Name) + 2;
    if (p == item) return TRect(x, 0, x + w, 1);
    x += w;
  }
  return TRect();
}

void TMenuBar::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(1)), Size.x);
  for (const TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next) {
    if (p->IsLine()) continue;
    TRect r = GetItemRect(p);
    if (r.b.x > Size.x) break;
    uint16_t colors = ItemColors(p);
    b.MoveChar(r.a.x, ' ', static_cast<uint8_t>(colors), 1);
    b.MoveCStr(r.a.x + 1, p->Name, colors);
    b.MoveChar(r.b.x - 1, ' ', static_cast<uint8_t>(colors), 1);
  }
  WriteLine(0, 0, Size.x, 1, b);
}
