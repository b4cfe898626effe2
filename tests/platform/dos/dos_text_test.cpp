#include "platform/dos/dos_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DosText, UpperCaseFoldsOnlyItsLetters) {
  // Code page 437: ü é ä å ç æ ö ñ and their capitals Ü É Ä Å Ç Æ Ö Ñ.
  const std::string small = "abz \x81\x82\x84\x86\x87\x91\x94\xA4";
  const std::string capital = "ABZ \x9A\x90\x8E\x8F\x80\x92\x99\xA5";
  EXPECT_EQ(UpperCase437(small), capital);
  EXPECT_EQ(AsciiUpperCase(small), "ABZ " + small.substr(4));
  // ß, â, à, è have no capital in code page 437; the capitals stay.
  const std::string without = "\xE1\x83\x85\x8A AZ@[`{";
  EXPECT_EQ(UpperCase437(without), without);
  EXPECT_EQ(AsciiUpperCase(without), without);
  EXPECT_EQ(UpperCase437(capital), capital);
}

TEST(DosText, TrimmingTakesOnlyTheGivenSet) {
  struct {
    std::string_view In, Leading, Trailing, Both;
  } const cases[] = {
      {" \t \tx y \t", "x y \t", " \t \tx y", "x y"},
      {" \t", "", "", ""},
      {"", "", "", ""},
      {"x", "x", "x", "x"},
      {"\r x\r", "\r x\r", "\r x\r", "\r x\r"},  // CR is no blank
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.In);
    EXPECT_EQ(TrimLeading(c.In), c.Leading);
    EXPECT_EQ(TrimTrailing(c.In), c.Trailing);
    EXPECT_EQ(Trim(c.In), c.Both);
  }
  EXPECT_EQ(Trim(" \tx\t ", " "), "\tx\t");
}

TEST(DosText, CutKeepsTheFirstCharacters) {
  EXPECT_EQ(CutString(std::string(100, 'x'), kPathLength), std::string(79, 'x'));
  EXPECT_EQ(CutString("short", kPathLength), "short");
  EXPECT_EQ(CutString(std::string(300, 'y'), kLineLength).size(), 255u);
}

}  // namespace
