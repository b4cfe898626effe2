#include "gadgets/hex_calculator.h"

#include "gadgets/hex_calc_display.h"
#include "platform/ui/button.h"
#include "platform/ui/desktop.h"
#include "platform/ui/typing_fixture.h"

namespace {

class HexCalculatorTest : public TypingUiTest {
 protected:
  THexCalculator* Open() {
    if (!App) Start();
    auto* calc = new THexCalculator;
    DeskTop->Insert(calc);
    return calc;
  }
  std::string DisplayCells(const THexCalculator* calc) { return ViewLine(calc->Display); }
  std::string Shown(const THexCalculator* calc) { return Trimmed(DisplayCells(calc)); }
};

TEST_F(HexCalculatorTest, KeySequencesShowTheirResults) {
  struct {
    const char* Keys;
    const char* Shown;
  } const cases[] = {
      {"", "0"},
      {"1F+2=", "00000021"},
      {"1f+2\r", "00000021"},       // lower case digits and Enter
      {"5+3=7", "7"},               // a digit after a result starts anew
      {"5+3=*2=", "00000010"},      // an operator continues with the result
      {"6+-2=", "00000004"},        // the second operator replaces the first
      {"2*3==", "00000006"},        // "=" twice does not repeat
      {"FFFFFFFF/2=", "00000000"},  // -1 / 2, truncated towards zero
      {"FFFFFFF9/2=", "FFFFFFFD"},  // -7 / 2 = -3
      {"FFFFFFF9%2=", "FFFFFFFF"},  // the remainder has the sign of the left side
      {"7%FFFFFFFE=", "00000001"},  // 7 % -2
      {"FFFFFFFF>1=", "7FFFFFFF"},  // shifting right fills with zeros
      {"1<20=", "00000001"},        // the count is taken AND 31
      {"1<1F=", "80000000"},
      {"F0&3C=", "00000030"},
      {"F0|0F=", "000000FF"},
      {"9^4=", "00000004"},          // "^" computes nothing
      {"100000000+1=", "00000001"},  // nine digits read as 0
      {"FFFFFFFF+2=", "00000001"},   // overflow wraps
      {"0-1=", "FFFFFFFF"},
      {"10000*10000=", "00000000"},
      {"80000000/FFFFFFFF=", "80000000"},  // the one quotient that does not fit
      {"80000000%FFFFFFFF=", "00000000"},
      {"7\b", "0"},  // Backspace on a single digit
      {"123\b", "12"},
      {"123\x1B", "12"},  // Esc deletes a digit, it does not close
      {"2+3=\b", "0"},    // Backspace right after a result
      {"123L", "0"},
      {"7%0=", "division by zero"},
      {"7/0=12+", "division by zero"},  // then only "L" is taken
      {"7/0=L", "0"},
      {"7/0=L5+1=", "00000006"},
      {"GZ?! 3", "3"},  // other characters are ignored
  };
  for (const auto& c : cases) {
    THexCalculator* calc = Open();
    Type(c.Keys);
    EXPECT_EQ(Shown(calc), c.Shown) << "keys " << c.Keys;
    EXPECT_EQ(calc->Display->Number, c.Shown) << "keys " << c.Keys;
    TView::Destroy(calc);
  }
}

TEST_F(HexCalculatorTest, StateAfterDivisionByZero) {
  THexCalculator* calc = Open();
  Type("7/0=");
  EXPECT_EQ(calc->Display->Status, hsError);
  Type("L");
  EXPECT_EQ(calc->Display->Status, hsStart);
  EXPECT_EQ(calc->Display->Number, "0");
  EXPECT_EQ(calc->Display->Operator, '=') << "the key that caused the error";
  EXPECT_EQ(calc->Display->Operand, 0);
}

TEST_F(HexCalculatorTest, EntryStopsAtTwentyDigitsAndShowsItsEnd) {
  THexCalculator* calc = Open();
  Type("123456789ABCDEF012345678");
  EXPECT_EQ(calc->Display->Number, "123456789ABCDEF01234");
  // 17 columns before the two blank ones: the last digits typed show.
  EXPECT_EQ(DisplayCells(calc), "456789ABCDEF01234  ");
  Type("+1=");
  EXPECT_EQ(calc->Display->Number, "00000001") << "too long for 32 bits: read as 0";
}

TEST_F(HexCalculatorTest, DisplayIsRightAlignedInTheInputLineColour) {
  THexCalculator* calc = Open();
  Type("1F+2=");
  EXPECT_EQ(DisplayCells(calc), "         00000021  ");
  TPoint at = calc->Display->MakeGlobal({0, 0});
  EXPECT_EQ(Term.Attr(at.x, at.y), calc->MapColor(19));
  EXPECT_EQ(calc->GetBounds(), TRect(5, 3, 35, 21));
  EXPECT_EQ(calc->Title, "Hex Calculator");
}

TEST_F(HexCalculatorTest, MouseClicksOnButtonsKeepTheFocusOnTheDisplay) {
  THexCalculator* calc = Open();
  auto click = [&](char title) {
    TView* button = calc->FirstThat([&](TView* v) {
      auto* b = dynamic_cast<TButton*>(v);
      return b && b->Title == std::string(1, title);
    });
    ASSERT_NE(button, nullptr) << title;
    EXPECT_FALSE(button->Options & ofSelectable);
    TPoint at = button->MakeGlobal({1, 0});
    Term.Click(at.x, at.y);
  };
  for (char c : std::string("1F+2=")) click(c);
  Run();
  EXPECT_EQ(calc->Display->Number, "00000021");
  EXPECT_EQ(calc->Current, calc->Display);
  click('\x1B');  // the arrow button deletes like Backspace
  Run();
  EXPECT_EQ(calc->Display->Number, "0");
}

TEST_F(HexCalculatorTest, BroadcastsNotFromItsButtonsReachTheWindowsBehind) {
  constexpr uint16_t kBehindCommand = 250;
  Start();
  auto* behind = new TWindow(TRect(40, 2, 75, 12), "behind", 1);
  auto* button = new TButton(TRect(2, 2, 12, 4), "~X~", kBehindCommand, bfNormal);
  behind->Insert(button);
  DeskTop->Insert(behind);
  THexCalculator* calc = Open();
  ASSERT_EQ(DeskTop->Current, calc);

  TView::DisableCommand(kBehindCommand);
  Run();
  EXPECT_TRUE(button->GetState(sfDisabled)) << "the command set change passed the calculator";
  TView::EnableCommand(kBehindCommand);

  Term.InjectKey(kbAlt1);
  Run();
  EXPECT_EQ(DeskTop->Current, behind) << "Alt+1 selects the window behind the calculator";
  calc->Select();
  Type("2*3=");
  EXPECT_EQ(calc->Display->Number, "00000006");
}

TEST_F(HexCalculatorTest, TwoCalculatorsKeepTheirOwnState) {
  THexCalculator* first = Open();
  Type("A+");
  THexCalculator* second = Open();
  Type("3*");
  first->Select();
  Type("1=");
  second->Select();
  Type("4=");
  EXPECT_EQ(first->Display->Number, "0000000B");
  EXPECT_EQ(second->Display->Number, "0000000C");
}

}  // namespace
