#include "platform/ui/view.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/group.h"

namespace {

// Draws rows of cells in one write: row y of letter Base + y, column x in
// attribute 0x10 + x.
class TRowsView : public TView {
 public:
  using TView::TView;
  void Draw() override {
    std::vector<TScreenCell> cells;
    for (int y = 0; y < Size.y; ++y)
      for (int x = 0; x < Size.x; ++x)
        cells.push_back({static_cast<uint8_t>(Base + y), static_cast<uint8_t>(0x10 + x)});
    WriteBuf(0, 0, Size.x, Size.y, cells.data());
  }
  char Base = 'a';
};

// One row of character c repeated over the whole view.
class TFillView : public TView {
 public:
  TFillView(const TRect& bounds, uint8_t c) : TView(bounds), Char(c) {}
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, Char, 0x70, Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
  }
  uint8_t Char;
};

struct TFront {
  TRect Bounds;  // in the desk
  bool Shadow;
  bool Visible = true;
};

// A view that redraws behind views in front of it (in its own group and
// in the group's owner) shows its cells only where nothing covers them,
// and in the shadow colour where a shadow falls; every row, whether
// something in front touches it or not.
TEST(ViewWriteTest, RowsShowOnlyWhereNothingInFrontCoversThem) {
  constexpr int W = 30, H = 12;
  std::vector<TFront> many;
  for (int y = 0; y < 24; ++y) many.push_back({TRect(3 + y % 3, 2 + y / 3, 4 + y % 3, 3 + y / 3), y % 2 == 0});
  struct {
    const char* what;
    std::vector<TFront> fronts;
  } cases[] = {
      {"nothing in front", {}},
      {"over the top rows", {{TRect(4, 0, 12, 3), false}}},
      {"in the middle with a shadow", {{TRect(8, 4, 14, 7), true}}},
      {"a shadow only reaching in", {{TRect(0, 2, 2, 5), true}}},
      {"hidden", {{TRect(0, 0, W, H), true, false}}},
      {"two, one inside the group", {{TRect(6, 1, 9, 2), true}, {TRect(12, 6, 30, 8), false}}},
      {"more than are kept apart", many},
  };
  TView::ShadowSize = {2, 1};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    TScreenBuffer screen(W, H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) screen.At(x, y) = {'.', 0x07};
    TView::ScreenBuffer = &screen;
    TGroup desk(TRect(0, 0, W, H));
    // The group lies at (2, 1); the rows view inside it at (1, 1), 20x8,
    // cut at the group's right edge (column 20 of the screen).
    auto* group = new TGroup(TRect(2, 1, 20, 11));
    auto* rows = new TRowsView(TRect(1, 1, 21, 9));
    group->Insert(rows);
    desk.Insert(group);
    std::vector<TView*> fronts;
    for (size_t i = 0; i < c.fronts.size(); ++i) {
      const TFront& f = c.fronts[i];
      // The second of two lies inside the group, in front of the rows.
      bool inGroup = c.fronts.size() == 2 && i == 1;
      TRect r = f.Bounds;
      if (inGroup) r.Move(-2, -1);
      auto* v = new TFillView(r, static_cast<uint8_t>('A' + i % 26));
      if (f.Shadow) v->State |= sfShadow;
      if (!f.Visible) v->State &= ~sfVisible;
      (inGroup ? static_cast<TGroup*>(group) : &desk)->Insert(v);
      fronts.push_back(v);
    }
    desk.SetState(sfExposed, true);
    desk.DrawView();
    std::vector<TScreenCell> before(screen.Row(0), screen.Row(0) + W * H);
    rows->Base = 'k';  // what the redraw shows is new
    rows->DrawView();

    TPoint origin = rows->MakeGlobal({0, 0});
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        TScreenCell expected = before[static_cast<size_t>(y * W + x)];
        bool inRows = TRect(origin, origin + rows->Size).Contains({x, y}) && x < 20 && y < 11;
        bool covered = false, shaded = false;
        for (TView* v : fronts) {
          if (!v->GetState(sfVisible)) continue;
          TPoint g = v->MakeGlobal({0, 0});
          covered |= TRect(g, g + v->Size).Contains({x, y});
          shaded |= (v->State & sfShadow) && TRect(g + TView::ShadowSize, g + v->Size + TView::ShadowSize).Contains({x, y});
        }
        if (inRows && !covered) {
          expected = {static_cast<uint8_t>('k' + y - origin.y), static_cast<uint8_t>(0x10 + x - origin.x)};
          if (shaded) expected.Attr = TView::ShadowAttr;
        }
        ASSERT_EQ(screen.At(x, y), expected) << "column " << x << ", row " << y;
      }
    }
    TView::ScreenBuffer = nullptr;
  }
}

}  // namespace
