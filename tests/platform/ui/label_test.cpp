/*
 * Tests labels that pass the focus on to a linked input line and light up while that line has it.
 * The fixture links two labels to two lines in one dialog, and the tests move the focus by Alt
 * key, bare letter or click.
 */
#include "platform/ui/label.h"

#include "controls_fixture.h"
#include "platform/ui/input_line.h"

namespace {

class LabelTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeDialog(40, 10);
    Name = new TInputLine(TRect(3, 2, 20, 3), 20);
    Dialog->Insert(Name);
    NameLabel = new TLabel(TRect(2, 1, 10, 2), "~N~ame", Name);
    Dialog->Insert(NameLabel);
    Target = new TInputLine(TRect(3, 4, 20, 5), 20);
    Dialog->Insert(Target);
    TargetLabel = new TLabel(TRect(2, 3, 10, 4), "~Z~iel", Target);
    Dialog->Insert(TargetLabel);
    // Name is selected last, so each test starts with it focused and its label lit.
    Name->Select();
  }
  TInputLine *Name = nullptr, *Target = nullptr;
  TLabel *NameLabel = nullptr, *TargetLabel = nullptr;
};

TEST_F(LabelTest, AltWithTheHotLetterFocusesTheLinkAndLightsTheLabel) {
  ASSERT_TRUE(Name->GetState(sfFocused));
  EXPECT_TRUE(NameLabel->Light);
  SendKey(kbAltZ);
  EXPECT_TRUE(Target->GetState(sfFocused));
  EXPECT_TRUE(TargetLabel->Light);
  EXPECT_FALSE(NameLabel->Light);
  Show();
  EXPECT_NE(Term.Attr(4, ScreenY(3)), Term.Attr(4, ScreenY(1)));  // lit and unlit caption
}

TEST_F(LabelTest, TheBareLetterGoesIntoATextFieldButFocusesFromOtherControls) {
  SendText("z");
  EXPECT_EQ(Name->Data, "z");
  EXPECT_TRUE(Name->GetState(sfFocused));

  // With the focus off the text field, the same letter is no longer taken as text and reaches the
  // label's hot letter.
  Ok->Select();
  SendText("z");
  EXPECT_TRUE(Target->GetState(sfFocused));
}

TEST_F(LabelTest, AClickFocusesTheLinkWhichSelectsItsWholeText) {
  // Written straight into Data, so the selection from 0 to 8 checked below comes from gaining the
  // focus.
  Target->Data = "ziel.asm";
  SendClick(4, ScreenY(3));
  EXPECT_TRUE(Target->GetState(sfFocused));
  EXPECT_EQ(Target->SelStart, 0);
  EXPECT_EQ(Target->SelEnd, 8);
}

}  // namespace
