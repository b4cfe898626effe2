/*
 * Exercises check boxes and radio buttons through their screen layout, keys, mouse clicks and
 * 16-bit data word. Add selects each new cluster, so that keys handed straight to the dialog reach
 * it without a modal loop, and Word reads the value back through GetData. Check boxes store one
 * bit per item, radio buttons the index of the pressed item.
 */
#include "platform/ui/cluster.h"

#include "controls_fixture.h"

namespace {

class ClusterTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeDialog(50, 10);
  }
  template <class T>
  T* Add(const TRect& r, std::vector<std::string> items) {
    auto* c = new T(r, std::move(items));
    Dialog->Insert(c);
    c->Select();
    return c;
  }
  uint16_t Word(TCluster* c) {
    uint16_t w = 0;
    c->GetData(&w);
    return w;
  }
};

TEST_F(ClusterTest, ItemsFillTheRowsThenFurtherColumns) {
  Add<TCheckBoxes>(TRect(2, 2, 40, 4), {"~O~ne", "~T~wo", "T~h~ree"});
  Show();
  // The cluster is two rows high, so the third item opens a second column.
  EXPECT_EQ(Cells(ScreenY(2), 2, 20), " [ ] One  [ ] Three ");
  EXPECT_EQ(Cells(ScreenY(3), 2, 20), " [ ] Two            ");
}

TEST_F(ClusterTest, CheckBoxesByKeyboardKeepBitsWithoutABox) {
  auto* boxes = Add<TCheckBoxes>(TRect(2, 2, 40, 4), {"~O~ne", "~T~wo", "T~h~ree"});
  // Three items use bits 0 to 2; bit 15 has no box and must come through every toggle unchanged.
  uint16_t start = 0x8000;
  boxes->SetData(&start);
  SendText(" ");          // item 0
  SendKey(kbDown);        // to item 1
  SendKey(kbRight);       // next column: item 3 does not exist, stays
  SendText(" ");          // item 1
  SendText(" ");          // and off again
  SendKey(kbAltH);        // item 2 by its hot letter
  EXPECT_EQ(Word(boxes), 0x8000 | 0x0001 | 0x0004);
  // Item 0 was on, so the word goes from 0x8005 to 0x8004.
  SendText("o");          // the bare letter works while the cluster is focused
  EXPECT_EQ(Word(boxes), 0x8000 | 0x0004);
  Show();
  EXPECT_EQ(Cells(ScreenY(2), 2, 20), " [ ] One  [X] Three ");
}

TEST_F(ClusterTest, RadioButtonsFollowTheArrowsAndTheirDataIsTheIndex) {
  auto* radio = Add<TRadioButtons>(TRect(2, 2, 40, 5), {"~A~lpha", "~B~eta", "~G~amma"});
  uint16_t two = 2;
  radio->SetData(&two);
  EXPECT_EQ(radio->Sel, 2);
  SendKey(kbDown);  // wraps to the first
  EXPECT_EQ(Word(radio), 0);
  SendKey(kbUp);
  EXPECT_EQ(Word(radio), 2);
  SendKey(kbAltB);
  EXPECT_EQ(Word(radio), 1);
  Show();
  EXPECT_EQ(Cells(ScreenY(3), 2, 10), " (•) Beta ");
  EXPECT_EQ(Cells(ScreenY(4), 2, 10), " ( ) Gamma");
}

TEST_F(ClusterTest, AClickPressesTheItemUnderTheMouse) {
  auto* boxes = Add<TCheckBoxes>(TRect(2, 2, 40, 4), {"~O~ne", "~T~wo", "T~h~ree"});
  auto* radio = Add<TRadioButtons>(TRect(2, 5, 40, 7), {"~A~lpha", "~B~eta"});
  // The boxes start at column 2, so this hits offset 12 of the first row, the closing bracket of
  // "[ ] Three": item 2, bit 0x0004. The radio buttons were selected last, so the click must also
  // bring the focus back.
  SendClick(2 + 12, ScreenY(2));  // on "Three"
  EXPECT_EQ(Word(boxes), 0x0004);
  EXPECT_TRUE(boxes->GetState(sfFocused));
  // Row 6 is the second row of a cluster that starts at row 5, hence index 1.
  SendClick(2 + 3, ScreenY(6));  // on "Beta"
  EXPECT_EQ(Word(radio), 1);
  SendClick(2 + 30, ScreenY(2));  // beyond the items: nothing
  EXPECT_EQ(Word(boxes), 0x0004);
}

}  // namespace
