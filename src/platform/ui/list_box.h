#pragma once
// TListBox: a list viewer over a string collection that it owns. It adds
// nothing to a dialog's data record; the chosen item is Focused.
#include <memory>

#include "platform/ui/list_viewer.h"
#include "platform/ui/string_collection.h"

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

  std::string GetText(int item, int maxLen) override;
  // Takes over list (null for an empty list) and focuses its first item.
  void NewList(std::unique_ptr<TStringCollection> list);
  TStringCollection* List() const { return List_.get(); }

 private:
  std::unique_ptr<TStringCollection> List_;
};
