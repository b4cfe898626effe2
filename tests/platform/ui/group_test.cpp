// Focus, Tab order and data transfer in a group.
#include <cstring>

#include "platform/ui/dialog.h"
#include "ui_fixture.h"

namespace {

// A control with a one-byte record that logs its focus broadcasts.
class TControl : public TView {
 public:
  // Without ofSelectable neither Tab nor Focus could make the control current.
  TControl(const TRect& r, uint8_t value) : TView(r), Value(value) { Options |= ofSelectable; }
  size_t DataSize() override { return 1; }
  void GetData(void* rec) override { *static_cast<uint8_t*>(rec) = Value; }
  void SetData(const void* rec) override { Value = *static_cast<const uint8_t*>(rec); }
  // Refuses only to give up the focus; for other commands the control stays valid, so Refuse does
  // not block closing the dialog.
  bool Valid(uint16_t command) override { return command != cmReleasedFocus || !Refuse; }
  uint8_t Value;
  bool Refuse = false;
};

class GroupTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Start();
    Dialog = new TDialog(TRect(0, 0, 40, 12), "Test");
    for (int i = 0; i < 3; ++i) {
      // One row each, with the values 10, 11 and 12, so that a record shows which control wrote
      // which byte.
      Controls[i] = new TControl(TRect(2, 2 + i, 20, 3 + i), static_cast<uint8_t>(10 + i));
      Dialog->Insert(Controls[i]);
    }
    // Leaves Controls[0] current, the state the focus tests start from.
    Dialog->SelectNext(false);
    DeskTop->Insert(Dialog);
  }
  TDialog* Dialog;
  TControl* Controls[3];
};

TEST_F(GroupTest, TabFollowsTheOrderOfInsertionAndWraps) {
  EXPECT_EQ(Dialog->Current, Controls[0]);
  // With the middle control disabled, Tab goes from 0 to 2 and then wraps to 0, and Shift+Tab
  // wraps from 0 back to 2.
  Controls[1]->SetState(sfDisabled, true);
  Term.InjectKey(kbTab);
  Run();
  EXPECT_EQ(Dialog->Current, Controls[2]);  // the disabled one is skipped
  Term.InjectKeys({kbTab});
  Run();
  EXPECT_EQ(Dialog->Current, Controls[0]);
  Term.InjectKeys({kbShiftTab});
  Run();
  EXPECT_EQ(Dialog->Current, Controls[2]);
  EXPECT_TRUE(Controls[2]->GetState(sfFocused));
  EXPECT_FALSE(Controls[0]->GetState(sfFocused | sfSelected));
}

TEST_F(GroupTest, FocusBroadcastsReachTheOwnerInOrder) {
  struct TListener : TView {
    using TView::TView;
    void HandleEvent(TEvent& e) override {
      if (e.What == evBroadcast) Log.push_back({e.Message.Command, e.Message.InfoPtr});
    }
    std::vector<std::pair<uint16_t, void*>> Log;
  };
  auto* listener = new TListener(TRect(30, 1, 31, 2));
  // Lets only broadcasts through to the listener.
  listener->EventMask = evBroadcast;
  Dialog->InsertBefore(listener, nullptr);
  Controls[1]->Focus();
  // Exactly two: the old control's release comes first, then the new one's receipt, and each names
  // its control in InfoPtr.
  ASSERT_EQ(listener->Log.size(), 2u);
  EXPECT_EQ(listener->Log[0], (std::pair<uint16_t, void*>{cmReleasedFocus, Controls[0]}));
  EXPECT_EQ(listener->Log[1], (std::pair<uint16_t, void*>{cmReceivedFocus, Controls[1]}));
}

TEST_F(GroupTest, ValidatingControlKeepsTheFocusWhenItRefuses) {
  // The option makes the focus change ask Valid with cmReleasedFocus first; Refuse makes the
  // answer no. Focus then returns false and the current control stays.
  Controls[0]->Options |= ofValidate;
  Controls[0]->Refuse = true;
  EXPECT_FALSE(Controls[2]->Focus());
  EXPECT_EQ(Dialog->Current, Controls[0]);
  Controls[0]->Refuse = false;
  EXPECT_TRUE(Controls[2]->Focus());
  EXPECT_EQ(Dialog->Current, Controls[2]);
}

TEST_F(GroupTest, DataRecordFollowsTheOrderOfInsertion) {
  // Three controls of one byte each; the dialog adds nothing of its own.
  ASSERT_EQ(Dialog->DataSize(), 3u);
  uint8_t rec[3] = {};
  Dialog->GetData(rec);
  // The bytes are 10, 11 and 12 from SetUp, in the order of insertion.
  EXPECT_EQ(std::memcmp(rec, "\x0A\x0B\x0C", 3), 0);
  const uint8_t in[3] = {1, 2, 3};
  Dialog->SetData(in);
  EXPECT_EQ(Controls[0]->Value, 1);
  EXPECT_EQ(Controls[2]->Value, 3);
}

TEST_F(GroupTest, ExecuteDialogCopiesTheRecordBackUnlessCancelled) {
  // SetUp put the dialog on the desktop; it is taken out so that ExecuteDialog gets one that is
  // not inserted yet.
  DeskTop->Delete(Dialog);
  uint8_t rec[3] = {7, 8, 9};
  Term.InjectKey(kbEsc);
  EXPECT_EQ(App->ExecuteDialog(Dialog, rec), cmCancel);
  EXPECT_EQ(rec[0], 7);

  auto* d = new TDialog(TRect(0, 0, 40, 12), "Test");
  auto* c = new TControl(TRect(2, 2, 20, 3), 0);
  d->Insert(c);
  uint8_t one = 5;
  bool changed = false;
  // The hook is called whenever the input runs dry, so the flag limits the change and the OK
  // command to the first time.
  Term.OnDry = [&] {
    if (changed) return;
    changed = true;
    // Set behind the record's back while the dialog is open: the record went in as 5, so a 42
    // afterwards can only come from the copy back on OK.
    c->Value = 42;
    TEvent ok;
    ok.What = evCommand;
    ok.Message.Command = cmOK;
    App->PutEvent(ok);
    Term.InjectKey(kbNoKey);  // wakes the loop to read the put event
  };
  EXPECT_EQ(App->ExecuteDialog(d, &one), cmOK);
  EXPECT_EQ(one, 42);
}

TEST_F(GroupTest, InvalidViewIsRefusedAndFreed) {
  struct TInvalid : TWindow {
    // The flag lives outside the window because it is read after the window is gone; the
    // destructor sets it through the pointer.
    TInvalid(bool* freed) : TWindow(TRect(0, 0, 20, 8), "x", 0), Freed(freed) {}
    ~TInvalid() override { *Freed = true; }
    bool Valid(uint16_t command) override { return command != cmValid; }
    bool* Freed;
  };
  bool freed = false;
  // A window that fails cmValid is deleted by InsertWindow itself, so the caller gets null and
  // must neither use nor free the pointer it passed.
  EXPECT_EQ(App->InsertWindow(new TInvalid(&freed)), nullptr);
  EXPECT_TRUE(freed);
}

}  // namespace
