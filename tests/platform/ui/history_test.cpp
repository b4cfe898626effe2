/*
 * Runs a modal dialog holding an input line and a history arrow tied to it by kId. The tests queue
 * keys and clicks on the test terminal before Exec, and seed or read the shared store to see what
 * was offered or recorded.
 */
#include "platform/ui/history.h"

#include "controls_fixture.h"
#include "platform/ui/history_store.h"
#include "platform/ui/input_line.h"

namespace {

constexpr uint8_t kId = 7;

class HistoryTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ClearHistory();
  }
  void TearDown() override {
    ClearHistory();
    ControlsTest::TearDown();
  }
  // A dialog with a line and its history arrow, the line focused.
  void MakeHistoryDialog() {
    // The earlier dialog must go first, since a test may build two in a row; the second then
    // starts with an empty line.
    TView::Destroy(Dialog);
    MakeDialog(40, 14);
    Line = new TInputLine(TRect(3, 2, 20, 3), 30);
    Dialog->Insert(Line);
    Dialog->Insert(new THistory(TRect(20, 2, 23, 3), Line, kId));
    Line->Select();
  }
  TInputLine* Line = nullptr;
};

TEST_F(HistoryTest, OkRecordsTheTextCancelDoesNot) {
  MakeHistoryDialog();
  Term.InjectText("first");
  Term.InjectKey(kbEnter);
  EXPECT_EQ(Exec(), cmOK);
  MakeHistoryDialog();
  Term.InjectText("dropped");
  Term.InjectKey(kbEsc);
  EXPECT_EQ(Exec(), cmCancel);
  ASSERT_EQ(HistoryCount(kId), 1);
  EXPECT_EQ(HistoryStr(kId, 0), "first");
}

TEST_F(HistoryTest, ASecondDialogWithTheSameIdOffersTheEntriesNewestFirst) {
  HistoryAdd(kId, "older");
  HistoryAdd(kId, "newer");
  // An entry under a neighbouring id shows that the list is filtered by id.
  HistoryAdd(kId + 1, "elsewhere");
  MakeHistoryDialog();
  Term.InjectKey(kbDown);  // opens the list
  Exec([&] {
    Show();
    EXPECT_NE(Term.TextUtf8().find("newer"), std::string::npos);
    EXPECT_EQ(Term.TextUtf8().find("elsewhere"), std::string::npos);
    // The list opens on "newer", so one Down reaches "older" and Enter copies it into the line.
    Term.InjectKeys({kbDown, kbEnter});  // the older one
  });
  EXPECT_EQ(Line->Data, "older");
}

TEST_F(HistoryTest, AClickOnTheArrowOpensTheListAndEscKeepsTheText) {
  HistoryAdd(kId, "entry");
  MakeHistoryDialog();
  Line->SetText("typed");
  Term.Click(21, ScreenY(2));
  Exec([&] {
    Show();
    EXPECT_NE(Term.TextUtf8().find("entry"), std::string::npos);
    Term.InjectKey(kbEsc);  // closes the list only
    Term.InjectText("!");
  });
  EXPECT_EQ(Line->Data, "!");  // the text was still all selected
}

}  // namespace
