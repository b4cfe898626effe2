/*
 * Types and clicks its way through the programmer calculator and reads the results back from its
 * four display lines, one for each base. It covers arithmetic on 32-bit values, switching bases,
 * the error state, the greying of digit keys and the rule that only one such window exists.
 * Windows come from OpenProgCalculator(), which hands back the open one if there is one, so state
 * carries over until the window is closed or cleared.
 */
#include "gadgets/prog_calculator.h"

#include "gadgets/key_button.h"
#include "platform/ui/desktop.h"
#include "platform/ui/typing_fixture.h"

namespace {

class ProgCalculatorTest : public TypingUiTest {
 protected:
  TProgCalculator* Open() {
    if (!App) Start();
    return OpenProgCalculator();
  }
  // The base class has to tear down first: a test may leave its window open, and Instance()
  // becomes null only when that window goes.
  void TearDown() override {
    TypingUiTest::TearDown();
    EXPECT_EQ(TProgCalculator::Instance(), nullptr) << "forgotten with its window";
  }
  // The number on the line of a base ("Hex", "Dec", "Oct", "Bin").
  std::string Line(const TProgCalculator* calc, int line) {
    // Takes what follows the last blank, which drops the base's label. Without a blank, rfind
    // gives npos, and npos + 1 wraps to 0, so the whole text is returned. An error message would
    // be cut to its last word, so the division test reads the line directly.
    std::string text = Trimmed(ViewLine(calc->Display, line));
    return text.substr(text.rfind(' ') + 1);
  }
  TKeyButton* Key(TProgCalculator* calc, std::string_view title) {
    // The predicate accepts nothing but a TKeyButton, which makes the static_cast of the view it
    // finds valid. The title must match exactly, and callers use the result without a null check.
    return static_cast<TKeyButton*>(calc->FirstThat([&](TView* v) {
      auto* b = dynamic_cast<TKeyButton*>(v);
      return b && b->Title == title;
    }));
  }
};

TEST_F(ProgCalculatorTest, ValueIsShownInAllFourBases) {
  TProgCalculator* calc = Open();
  EXPECT_EQ(calc->Title, "Programmer calculator");
  struct {
    const char* Keys;  // typed from decimal; Tab goes down to the next base
    const char* Hex;
    const char* Dec;
    const char* Oct;
    const char* Bin;
  } const cases[] = {
      {"", "0", "0", "0", "0"},
      {"42", "2A", "42", "52", "101010"},
      {"4294967295", "FFFFFFFF", "4294967295", "37777777777", "11111111111111111111111111111111"},
      // A digit beyond 32 bits is dropped.
      {"4294967296", "19999999", "429496729", "3146314631", "11001100110011001100110011001"},
      {"\t1010", "208", "520", "1010", "1000001000"},      // octal
      {"\t\t1010", "A", "10", "12", "1010"},               // binary
      {"\t\t\tff", "FF", "255", "377", "11111111"},        // round to hex
      {"\t\t\t\t\017FF", "FF", "255", "377", "11111111"},  // back to decimal, Shift+Tab to hex
      {"\t\t9", "0", "0", "0", "0"},                       // no 9 in binary
      {"\t8", "0", "0", "0", "0"},                         // nor 8 in octal
      {"12&10=", "8", "8", "10", "1000"},
      {"12|3=", "F", "15", "17", "1111"},
      {"12^10=", "6", "6", "6", "110"},
      {"0~", "FFFFFFFF", "4294967295", "37777777777", "11111111111111111111111111111111"},
      {"255&0~=", "FF", "255", "377", "11111111"},  // NOT applies to the right operand
      {"7*6=", "2A", "42", "52", "101010"},
      {"0-1=", "FFFFFFFF", "4294967295", "37777777777", "11111111111111111111111111111111"},
      {"7/2=", "3", "3", "3", "11"},
      {"5+6=+1=", "C", "12", "14", "1100"},
      {"5+*3=", "F", "15", "17", "1111"},  // second operator replaces
      {"123\b", "C", "12", "14", "1100"},
      {"123\x1B", "0", "0", "0", "0"},  // Esc clears
  };
  // One calculator serves all the cases, so each has to end cleared and in decimal, from where the
  // next one counts its Tabs. Four Tabs go through octal, binary and hex back to decimal.
  for (const auto& c : cases) {
    for (char k : std::string_view(c.Keys)) {
      // Shift+Tab has no character of its own, so \017 marks it in the key strings. An octal
      // escape ends after three digits, which keeps the FF behind it as typed digits.
      if (k == '\017') Term.InjectKey(kbShiftTab);
      else Type(std::string(1, k));
    }
    Run();
    EXPECT_EQ(Line(calc, 0), c.Hex) << "keys " << c.Keys;
    EXPECT_EQ(Line(calc, 1), c.Dec) << "keys " << c.Keys;
    EXPECT_EQ(Line(calc, 2), c.Oct) << "keys " << c.Keys;
    EXPECT_EQ(Line(calc, 3), c.Bin) << "keys " << c.Keys;
    Type("\x1B");
    // The cases with Tabs leave another base selected.
    calc->Display->SetBase(10);
  }
}

TEST_F(ProgCalculatorTest, ControlKeysWithoutAMeaningChangeNothing) {
  TProgCalculator* calc = Open();
  Type("12");
  for (TKeyCode key : {kbCtrlO, kbCtrlA, kbCtrlB, kbCtrlC, kbCtrlD}) {
    Term.InjectKey(key);
    Run();
    EXPECT_EQ(calc->Display->Base, 10) << std::hex << key;
  }
  // Had one of the control keys ended the entry, this digit would begin a new number and the line
  // would show 3.
  Type("3");
  EXPECT_EQ(Line(calc, 1), "123") << "still typing the same number";
}

TEST_F(ProgCalculatorTest, DivisionByZeroWaitsForClearing) {
  TProgCalculator* calc = Open();
  Type("7/0=");
  EXPECT_NE(ViewLine(calc->Display, 1).find("division by zero"), std::string::npos)
      << ViewLine(calc->Display, 1);
  // Neither the digit nor the operator may leave the error state; only Esc does.
  Type("5+");
  EXPECT_EQ(calc->Display->Status, hsError);
  // The literal is split because a hex escape takes in every hex digit that follows: "\x1B5" would
  // be a single escape.
  Type(
      "\x1B"
      "5");
  EXPECT_EQ(Line(calc, 1), "5");
}

TEST_F(ProgCalculatorTest, BaseButtonsGreyTheDigitsTheBaseLacks) {
  TProgCalculator* calc = Open();
  auto click = [&](std::string_view title) {
    TPoint at = Key(calc, title)->MakeGlobal({1, 0});
    Term.Click(at.x, at.y);
    // Running after every click lets a change of base grey its keys before the next click arrives.
    Run();
  };
  click("Bin");
  EXPECT_EQ(calc->Display->Base, 2);
  EXPECT_FALSE(Key(calc, "1")->GetState(sfDisabled));
  EXPECT_TRUE(Key(calc, "2")->GetState(sfDisabled));
  EXPECT_TRUE(Key(calc, "F")->GetState(sfDisabled));
  for (const char* key : {"1", "2", "1", "AND", "1", "1", "="}) click(key);
  EXPECT_EQ(Line(calc, 3), "11") << "the greyed 2 was not taken: 11 AND 11";
  click("Hex");
  EXPECT_FALSE(Key(calc, "F")->GetState(sfDisabled));
  // F XOR 3 is C, and NOT turns that into FFFFFFF3 over 32 bits. The F starts a new number after
  // the result of the AND.
  for (const char* key : {"F", "XOR", "3", "=", "NOT"}) click(key);
  EXPECT_EQ(Line(calc, 0), "FFFFFFF3");
  EXPECT_EQ(calc->Current, calc->Display);
  // A change of the command set leaves the greying to the calculator.
  click("Oct");
  // Raises the flag directly, without changing a command. The 8 is already grey in octal and must
  // still be so after Run().
  TView::CommandSetChanged = true;
  Run();
  EXPECT_TRUE(Key(calc, "8")->GetState(sfDisabled));
}

TEST_F(ProgCalculatorTest, SecondRequestBringsTheOpenWindowToTheFront) {
  TProgCalculator* calc = Open();
  Type("42");
  // Covers the calculator with another current window, so that the second request has something to
  // bring it in front of.
  auto* other = new TWindow(TRect(0, 0, 30, 10), "other", wnNoNumber);
  DeskTop->Insert(other);
  ASSERT_EQ(DeskTop->Current, other);
  EXPECT_EQ(OpenProgCalculator(), calc);
  EXPECT_EQ(DeskTop->Current, calc);
  EXPECT_EQ(DeskTop->First(), calc);
  EXPECT_EQ(Line(calc, 1), "42") << "the same window with its state";
  int windows = 0;
  // Adds 1 for each view on the desktop that is a programmer calculator; a second window would
  // make it 2.
  DeskTop->ForEach([&](TView* v) { windows += dynamic_cast<TProgCalculator*>(v) != nullptr; });
  EXPECT_EQ(windows, 1);

  calc->Close();
  // No Run() comes between, so Close() itself has to clear the instance. The next request then
  // builds a new window, which shows 0 and not the earlier 42.
  EXPECT_EQ(TProgCalculator::Instance(), nullptr);
  TProgCalculator* fresh = OpenProgCalculator();
  ASSERT_NE(fresh, nullptr);
  Show();
  EXPECT_EQ(Line(fresh, 1), "0");
}

}  // namespace
