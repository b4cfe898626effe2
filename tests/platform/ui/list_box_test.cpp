/*
 * Tests a list box of 20 items in 5 rows together with its scroll bar. The bar's value is the
 * focused item, not the top row, and the two follow each other in both directions: keys and clicks
 * move the bar, and setting the bar moves the focus.
 */
#include "platform/ui/list_box.h"

#include "controls_fixture.h"
#include "platform/ui/scroll_bar.h"

namespace {

class ListBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeDialog(40, 12);
    Bar = new TScrollBar(TRect(22, 2, 23, 7));
    Dialog->Insert(Bar);
    List = new TListBox(TRect(2, 2, 22, 7), 1, Bar);  // 5 rows
    Dialog->Insert(List);
    auto items = std::make_unique<TStringCollection>();
    for (int i = 0; i < 20; ++i) items->Insert("item " + std::to_string(i));
    List->NewList(std::move(items));
    List->Select();
    // Adds broadcasts to the events the dialog accepts, as the list reports a selection by
    // broadcast.
    Dialog->EventMask |= evBroadcast;
  }
  TScrollBar* Bar = nullptr;
  TListBox* List = nullptr;
};

TEST_F(ListBoxTest, KeysMoveTheFocusAndScrollItIntoSight) {
  // The view scrolls just far enough: PgDn takes the focus from 0 to 5, so rows 1 to 5 show.
  // Repeated PgDn stops at 19 with top 15, and End goes to the last visible row, 4.
  struct Case {
    std::vector<TKeyCode> keys;
    int focused, top;
  } cases[] = {
      {{kbDown, kbDown}, 2, 0},     {{kbPgDn}, 5, 1},         {{kbPgDn, kbPgDn, kbPgDn, kbPgDn, kbPgDn}, 19, 15},
      {{kbCtrlPgDn, kbUp}, 18, 15}, {{kbCtrlPgDn, kbCtrlPgUp}, 0, 0}, {{kbUp}, 0, 0},
      {{kbDown, kbEnd}, 4, 0},
  };
  for (const Case& c : cases) {
    List->FocusItem(0);
    for (TKeyCode k : c.keys) SendKey(k);
    EXPECT_EQ(List->Focused, c.focused) << c.keys.size();
    EXPECT_EQ(List->TopItem, c.top) << c.keys.size();
    EXPECT_EQ(Bar->Value, c.focused);
  }
  Show();
  EXPECT_EQ(Cells(ScreenY(2), 2, 8), " item 0 ");
}

TEST_F(ListBoxTest, ClickFocusesTheItemAndTheBarMovesTheFocus) {
  SendClick(5, ScreenY(4));
  EXPECT_EQ(List->Focused, 2);
  Bar->SetValue(12);
  EXPECT_EQ(List->Focused, 12);
  // Item 12 becomes the last of five rows: 12 - 5 + 1 = 8.
  EXPECT_EQ(List->TopItem, 8);
}

TEST_F(ListBoxTest, SpaceSelectsTheFocusedItem) {
  // The owner hears of it through a broadcast.
  int selected = -1;
  struct TListener : TView {
    TListener(int& out, TListBox* list) : TView(TRect(0, 0, 1, 1)), Out(out), List(list) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
      // The listener reads the item from the list itself, so Focused must already be right when
      // the broadcast arrives.
      if (e.What == evBroadcast && e.Message.Command == cmListItemSelected) Out = List->Focused;
    }
    int& Out;
    TListBox* List;
  };
  Dialog->Insert(new TListener(selected, List));
  SendKey(kbDown);
  SendText(" ");
  EXPECT_EQ(selected, 1);
}

}  // namespace
