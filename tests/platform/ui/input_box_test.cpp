/*
 * Runs the modal input box by queued keys and checks its return command and what happens to the
 * caller's string on OK and on Cancel.
 */
#include "platform/ui/input_box.h"

#include "controls_fixture.h"

namespace {

using InputBoxTest = ControlsTest;

TEST_F(InputBoxTest, OkReturnsTheTextAtMostTheLimit) {
  std::string s = "alt";
  Term.OnDry = [&] {
    Show();
    EXPECT_NE(Term.TextUtf8().find("Parametereingabe"), std::string::npos);
    EXPECT_NE(Term.TextUtf8().find("Eingabe: "), std::string::npos);
    EXPECT_NE(Term.TextUtf8().find("Abbruch"), std::string::npos);
    Term.InjectKey(kbEnd);
    Term.InjectText("123456789");
    Term.InjectKey(kbEnter);
    // Clearing the hook keeps the keys from being sent twice. "alt" plus five digits reaches the
    // limit of 8.
    Term.OnDry = nullptr;
  };
  EXPECT_EQ(InputBox("Parametereingabe", "Eingabe:", s, 8), cmOK);
  EXPECT_EQ(s, "alt12345");
}

TEST_F(InputBoxTest, CancelKeepsTheString) {
  std::string s = "alt";
  Term.InjectText("neu");
  Term.InjectKey(kbEsc);
  EXPECT_EQ(InputBox("Titel", "~N~ame", s, 80), cmCancel);
  EXPECT_EQ(s, "alt");
}

}  // namespace
