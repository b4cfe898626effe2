/*
 * Sets texts in one static text view and compares the screen rows with the expected line breaks,
 * blanks and centring.
 */
#include "platform/ui/static_text.h"

#include "platform/ui/dialog.h"
#include "ui_fixture.h"

namespace {

using StaticTextTest = UiTest;

TEST_F(StaticTextTest, LinesBreakAtReturnsAndBlanksAndCentre) {
  struct TCase {
    const char* Text;
    std::vector<std::string> Rows;
  };
  const TCase cases[] = {
      {"eins\rzwei", {"eins      ", "zwei      ", "          "}},
      {"\x03mitte\r\rx", {"  mitte   ", "          ", "x         "}},
      {"ein langer Satz hier", {"ein langer", "Satz hier ", "          "}},
      {"Donaudampfschiff", {"Donaudampf", "schiff    ", "          "}},
      {"a\r\nb", {"a         ", "b         ", "          "}},
  };
  Start();
  auto* d = new TDialog(TRect(0, 0, 14, 5), "");
  auto* text = new TStaticText(TRect(2, 1, 12, 4), "");
  d->Insert(text);
  DeskTop->Insert(d);
  for (const TCase& c : cases) {
    text->Text = c.Text;
    Show();
    std::vector<std::string> rows;
    // The view starts at (2, 1) in a dialog at the desktop's origin, and the desktop starts on
    // screen row 1, so its three lines are rows 2 to 4 from column 2.
    for (int y = 2; y < 5; ++y) rows.push_back(Cells(y, 2, 10));
    EXPECT_EQ(rows, c.Rows) << c.Text;
  }
}

}  // namespace
