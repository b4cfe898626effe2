/*
 * Checks FitsShortName against a table of accepted and refused names, covering both length limits,
 * empty parts, a second dot and forbidden characters.
 */
#include "platform/dos/short_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortNameTest, FitsEightDotThree) {
  // In UTF-8 "über" takes five bytes, so its length is not what rules it out.
  struct Case {
    const char* Name;
    bool Fits;
  } cases[] = {
      {"HELLO.ASM", true}, {"hello.asm", true}, {"TASM.EXE", true}, {"A", true}, {"12345678.123", true},
      {"$$AB~1.{}", true}, {"123456789.ASM", false}, {"A.ASMX", false}, {"A.B.C", false}, {".ASM", false},
      {"A.", false},       {"MY FILE.ASM", false}, {"A+B.ASM", false}, {"", false}, {"über.asm", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FitsShortName(c.Name), c.Fits) << c.Name;
}

}  // namespace
