#include "platform/term/cp437.h"

#include <gtest/gtest.h>

namespace {

// File names are UTF-8 bytes on disk and code page 437 on the screen.
TEST(Cp437Test, NamesShowInCodePage437WithAStandInForWhatItLacks) {
  struct {
    const char* Name;
    std::string Shown;
  } cases[] = {
      {"Prüfung.ASM", "Pr\x81" "fung.ASM"},
      {"/tmp/Müll/", "/tmp/M\x81" "ll/"},
      {"Preis€.asm", std::string("Preis") + kNameStandIn + ".asm"},
      {"x\xFCy", std::string("x") + kNameStandIn + "y"},  // Latin-1, no UTF-8
      {"中文", std::string(2, kNameStandIn)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameToCp437(c.Name), c.Shown) << c.Name;
    // Where nothing stood in, typing what is shown gives the name back.
    if (c.Shown.find(kNameStandIn) == std::string::npos) EXPECT_EQ(Cp437ToUtf8(c.Shown), c.Name);
  }
}

}  // namespace

TEST(Cp437Test, EveryGlyphGoesOutAsTheUtf8OfItsCharacter) {
  for (int c = 0; c < 256; ++c) {
    std::string expected;
    AppendUtf8(expected, Cp437ToUnicode(static_cast<unsigned char>(c)));
    EXPECT_EQ(Cp437GlyphUtf8(static_cast<unsigned char>(c)), expected) << c;
    char32_t back = 0;
    EXPECT_EQ(DecodeUtf8(expected, back), expected.size());
    EXPECT_EQ(UnicodeToCp437(back), c == 0 ? ' ' : c) << c;  // byte 0 shows as a blank
  }
}
