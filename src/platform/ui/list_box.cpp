/*
 * Feeds the list viewer from an owned collection; NewList resets the position before SetRange
 * updates the scroll bar, so no old index meets the new list.
 */
#include "platform/ui/list_box.h"

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {}

std::string TListBox::GetText(int item, int maxLen) {
  if (!List_ || item < 0 || item >= List_->Count()) return {};
  return List_->At(item).substr(0, maxLen);
}

void TListBox::NewList(std::unique_ptr<TStringCollection> list) {
  List_ = std::move(list);
  Focused = 0;
  TopItem = 0;
  SetRange(List_ ? List_->Count() : 0);
}
