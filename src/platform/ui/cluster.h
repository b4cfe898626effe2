#pragma once
// TCluster and its two kinds: check boxes (one bit per item) and radio
// buttons (the index of the chosen item). Items fill the rows top to bottom
// and then further columns as the bounds allow. Arrow keys move inside the
// cluster, Space or a click presses the item, a hot letter picks it. The
// data is one 16-bit word; check boxes keep the bits that have no box.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/view.h"

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> items);

  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void SetState(uint16_t aState, bool enable) override;
  size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  virtual bool Mark(int item) const = 0;
  virtual void Press(int item) = 0;
  // The focus bar moved to item with the keyboard.
  virtual void MovedTo(int item);

  int Count() const { return static_cast<int>(Strings.size()); }
  // The item at a point of the view, -1 where there is none.
  int FindSel(TPoint local) const;

  uint16_t Value = 0;
  int Sel = 0;
  std::vector<std::string> Strings;

 protected:
  // Draws every item as icon (e.g. " [ ] ") with marker[Mark(item)] in
  // its third cell.
  void DrawBox(std::string_view icon, const char* marker);

 private:
  int Column(int item) const;
  // Where item's column ends: after its widest item, within the view.
  int ColumnEnd(int item) const;
  int Row(int item) const { return Size.y > 0 ? item % Size.y : 0; }
  void MoveSel(int item);
  void PressAt(int item);
};

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int item) const override;
  void Press(int item) override;
};

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int item) const override;
  void Press(int item) override;
  void MovedTo(int item) override;
  void SetData(const void* rec) override;
};
