/*
 * Sizes, places and draws the framed box of a submenu, one row to an item. BoxRect finds the
 * rectangle before the box exists, and Draw and GetItemRect rely on the same columns: margin,
 * frame, blank, text, blank, frame, margin. A change to one of them must be carried into the
 * others.
 */
#include "platform/ui/menu_box.h"

#include <algorithm>

#include "platform/dos/dos_text.h"
#include "platform/ui/group.h"
#include "platform/ui/hot_keys.h"

namespace {

constexpr uint8_t kSubMenuMark = 0x10;  // ►
// A blank column in the menu's colour on each side, outside the frame.
constexpr int kMargin = 1;

// The 2 extra columns are a gap and the submenu mark, or the gap before the key label.
int ItemWidth(const TMenuItem* p) {
  int w = CStrLen(p->Name);
  if (p->SubMenu) return w + 2;
  if (!p->Param.empty()) w += 2 + static_cast<int>(p->Param.size());
  return w;
}

}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(bounds, menu, parentMenu) {
  State |= sfShadow;
  Options |= ofPreProcess;
}

TRect TMenuBox::BoxRect(const TMenu* menu, TPoint anchor, const TRect& limits) {
  int w = 10, h = 2;
  for (const TMenuItem* p = menu ? menu->Items : nullptr; p; p = p->Next) {
    // A name of 10 with a label of 2 gives 14, then 18 with frame and blanks, and 20 with the
    // margins.
    w = std::max(w, ItemWidth(p) + 4);
    ++h;
  }
  w += 2 * kMargin;
  TPoint a = anchor - TPoint{kMargin, 0};
  // The outer max wins, so a box too large for limits starts at their top left corner.
  a.x = std::max(limits.a.x, std::min(a.x, limits.b.x - w));
  a.y = std::max(limits.a.y, std::min(a.y, limits.b.y - h));
  return TRect(a.x, a.y, a.x + w, a.y + h);
}

void TMenuBox::CalcBounds(TRect& bounds, TPoint delta) {
  TMenuView::CalcBounds(bounds, delta);
  if (!Owner) return;
  TPoint size = bounds.b - bounds.a;
  // Shifts the box without shrinking it, so that each item keeps its row.
  bounds.a.x = std::max(0, std::min(bounds.a.x, Owner->Size.x - size.x));
  bounds.a.y = std::max(0, std::min(bounds.a.y, Owner->Size.y - size.y));
  bounds.b = bounds.a + size;
}

TRect TMenuBox::GetItemRect(const TMenuItem* item) const {
  int y = 1;
  // Lines take up a row too, so y also counts them.
  for (const TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next, ++y)
    if (p == item) return TRect(kMargin + 1, y, Size.x - kMargin - 1, y + 1);
  return TRect();
}

void TMenuBox::Draw() {
  uint8_t normal = static_cast<uint8_t>(GetColor(1));
  int w = Size.x;
  int left = kMargin, right = w - 1 - kMargin;  // the frame's columns
  TDrawBuffer b;
  auto border = [&](uint8_t leftChar, uint8_t fill, uint8_t rightChar) {
    b.MoveChar(0, ' ', normal, w);
    b.MoveChar(left, fill, normal, right - left + 1);
    b.PutChar(left, leftChar);
    b.PutChar(right, rightChar);
  };
  border(kSingleBox.TopLeft, kSingleBox.Horizontal, kSingleBox.TopRight);
  WriteLine(0, 0, w, 1, b);
  int y = 1;
  for (const TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next, ++y) {
    if (p->IsLine()) {
      border(kSingleTeeRight, kSingleBox.Horizontal, kSingleTeeLeft);
    } else {
      uint16_t colors = ItemColors(p);
      border(kSingleBox.Vertical, ' ', kSingleBox.Vertical);
      // The highlight fills the inside of the frame, blanks included, while the frame keeps the
      // normal colour.
      b.MoveChar(left + 1, ' ', static_cast<uint8_t>(colors), right - left - 1);
      b.MoveCStr(left + 2, p->Name, colors);
      if (p->SubMenu) {
        b.PutChar(right - 2, kSubMenuMark);
      } else if (!p->Param.empty()) {
        b.MoveStr(right - 1 - static_cast<int>(p->Param.size()), p->Param, static_cast<uint8_t>(colors));
      }
    }
    WriteLine(0, y, w, 1, b);
  }
  border(kSingleBox.BottomLeft, kSingleBox.Horizontal, kSingleBox.BottomRight);
  WriteLine(0, Size.y - 1, w, 1, b);
}
