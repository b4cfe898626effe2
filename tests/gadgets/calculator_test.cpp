#include "gadgets/calculator.h"

#include "gadgets/key_button.h"
#include "platform/term/cp437.h"
#include "platform/ui/desktop.h"
#include "platform/ui/typing_fixture.h"

namespace {

class CalculatorTest : public TypingUiTest {
 protected:
  TCalculator* Open() {
    if (!App) Start();
    auto* calc = new TCalculator;
    DeskTop->Insert(calc);
    return calc;
  }
  void ClickKey(TCalculator* calc, std::string_view title) {
    TView* key = calc->FirstThat([&](TView* v) {
      auto* b = dynamic_cast<TKeyButton*>(v);
      return b && b->Title == ToCp437(title);
    });
    ASSERT_NE(key, nullptr) << title;
    TPoint at = key->MakeGlobal({1, 0});
    Term.Click(at.x, at.y);
  }
};

TEST_F(CalculatorTest, KeySequencesShowTheirResults) {
  struct {
    const char* Keys;
    const char* Shown;
  } const cases[] = {
      {"", "0"},
      {"12+30=", "42"},
      {"7-10\r", "-3"},
      {"1.5*4=", "6"},
      {"1,25+1=", "2.25"},  // the German decimal comma
      {"10/4=", "2.5"},
      {"1/3=", "0.333333333333"},
      {"2*3==", "6"},     // "=" again does not repeat
      {"6+*2=", "12"},    // the second operator replaces the first
      {"5+3=*2=", "16"},  // an operator continues with the result
      {"5+3=7", "7"},     // a digit starts a new number
      {"200+5%", "210"},
      {"200-5%", "190"},
      {"200*5%", "10"},
      {"200/5%", "4000"},
      {"5%", "0.05"},
      {"12_", "-12"},  // sign change
      {"12__", "12"},
      {"0_", "0"},
      {"12_+2=", "-10"},
      {"1234\b", "123"},
      {"1\b", "0"},
      {"1.\b", "1"},
      {"1..5", "1.5"},  // one point only
      {"123C", "0"},
      {"123\x1B", "0"},                   // Esc clears instead of closing
      {"9+1C2=", "2"},                    // clearing forgets the pending operation
      {"1234567890123", "123456789012"},  // twelve digits at most
      {"999999999999*10=", "Error"},      // too large for the display
      {"999999999999+0.5=", "Error"},     // rounds up to thirteen digits
      {"1/100000=", "0.00001"},           // small numbers keep their digits
      {"0-1/8000000=", "-0.000000125"},
      {"1/3/1000000=", "0.00000033333"},  // twelve digits, the leading 0 counted
      {"1/100000000000/10=", "0"},        // beyond the last digit shown
      {"5/0=", "Error"},
      {"5/0=3+", "Error"},  // then only clearing helps
      {"5/0=C4+1=", "5"},
      {"0.1+0.2=", "0.3"},
  };
  for (const auto& c : cases) {
    TCalculator* calc = Open();
    Type(c.Keys);
    EXPECT_EQ(Trimmed(ViewLine(calc->Display)), c.Shown) << "keys " << c.Keys;
    TView::Destroy(calc);
  }
}

TEST_F(CalculatorTest, DelAndMouse) {
  TCalculator* calc = Open();
  EXPECT_EQ(calc->Title, "Calculator");
  Term.InjectText("8_");
  Run();
  EXPECT_EQ(Trimmed(ViewLine(calc->Display)), "-8");
  Term.InjectKey(kbDel);
  Run();
  EXPECT_EQ(Trimmed(ViewLine(calc->Display)), "0");

  for (const char* key : {"4", "←", "2", "*", "2", "1", "=", "±"}) ClickKey(calc, key);
  Run();
  EXPECT_EQ(Trimmed(ViewLine(calc->Display)), "-42");
  EXPECT_EQ(calc->Current, calc->Display) << "the keys never take the focus";
}

TEST_F(CalculatorTest, EachNewWindowStartsCleared) {
  TCalculator* first = Open();
  Type("12+");
  TCalculator* second = Open();
  Show();
  EXPECT_EQ(Trimmed(ViewLine(second->Display)), "0");
  Type("3=");
  EXPECT_EQ(Trimmed(ViewLine(second->Display)), "3");
  first->Select();
  Type("1=");
  EXPECT_EQ(Trimmed(ViewLine(first->Display)), "13");
}

}  // namespace
