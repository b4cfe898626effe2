// The syntax colours as the editor draws them: tokens found where the
// text lies around the gap, columns after tabs and sideways scrolling,
// words cut by the right edge, the selection over them, and rows drawn
// again after a change.
#include <gtest/gtest.h>

#include <string>

#include "editor/asm_lexer.h"
#include "editor/editor_commands.h"
#include "editor/syntax_colors.h"
#include "editor_view_fixture.h"

namespace {

// A window whose entries of the syntax classes (11 to 17) map to seven
// distinct colours of the standard palette.
class TSyntaxWindow : public TWindow {
 public:
  using TWindow::TWindow;
  const TPalette& GetPalette() const override {
    static const TPalette palette{8, 9, 10, 11, 12, 13, 14, 15, 1, 1, 2, 3, 4, 5, 6, 7, 10};
    return palette;
  }
};

class SyntaxDisplayTest : public EditorViewTest {
 protected:
  TWindow* MakeWindow(const TRect& bounds) override { return new TSyntaxWindow(bounds, "Test", wnNoNumber); }
  void SetUp() override {
    EditorViewTest::SetUp();
    Editor->AsmSource = true;
  }
  uint8_t ClassAttr(TAsmToken kind) const {
    return Editor->MapColor(static_cast<uint8_t>(kSyntaxColors + static_cast<int>(kind) - 1));
  }
  uint8_t Comment() const { return ClassAttr(TAsmToken::Comment); }
  uint8_t Mnemonic() const { return ClassAttr(TAsmToken::Mnemonic); }
  uint8_t Register() const { return ClassAttr(TAsmToken::Register); }
  // The attributes of row y from column x on, one letter per cell:
  // n normal, s selected, c comment, m mnemonic, r register, ? other.
  std::string Attrs(int y, int x = 0, int count = 12) const {
    std::string letters;
    for (int i = x; i < x + count; ++i) {
      uint8_t a = AttrAt(i, y);
      letters += a == NormalAttr() ? 'n' : a == SelectedAttr() ? 's' : a == Comment() ? 'c'
                 : a == Mnemonic() ? 'm' : a == Register() ? 'r' : '?';
    }
    return letters;
  }
};

TEST_F(SyntaxDisplayTest, TabsSelectionAndTheSwitch) {
  Load("\tmov\tax ;x\r\nmov ax");
  EXPECT_EQ(Attrs(0, 0, 22), "nnnnnnnnmmmnnnnnrrnccn");
  Editor->SetSelection(2, 4, false);  // "ov"
  EXPECT_EQ(Attrs(0, 8, 3), "mss");
  Key(kbRight);
  SyntaxColors = false;
  Editor->DrawView();
  EXPECT_EQ(Attrs(1, 0, 6), "nnnnnn");
  SyntaxColors = true;
  Editor->DrawView();
  EXPECT_EQ(Attrs(1, 0, 6), "mmmnrr");
}

// The caret's line lies on both sides of the gap; an edit there, or on a
// line whose row shows the same bytes as before, is lexed anew.
TEST_F(SyntaxDisplayTest, EditsAroundTheCaretRecolourTheirLine) {
  Load(" mov ax\r\n mov ax");
  Editor->SetSelection(2, 2, false);  // " m|ov"
  Type("x");
  EXPECT_EQ(Attrs(0, 0, 8), "nnnnnnrr") << "mxov is no mnemonic";
  Key(kbBack);
  EXPECT_EQ(Attrs(0, 0, 7), "nmmmnrr");
  Key(kbCtrlY);  // the second line moves up into the first row
  EXPECT_EQ(Attrs(0, 0, 7), "nmmmnrr");
  EXPECT_EQ(Attrs(1, 0, 7), "nnnnnnn");
}

TEST_F(SyntaxDisplayTest, SidewaysScrollAndWordsCutByTheRightEdge) {
  // "mov" starts two columns before the right edge; "ax" lies beyond it.
  Load(std::string(Width - 2, ' ') + "mov ax ; " + std::string(300, 'k'));
  EXPECT_EQ(Attrs(0, Width - 3, 3), "nmm");
  Command(cmLineEnd);  // scrolled to the far end: only the comment shows
  EXPECT_EQ(Attrs(0, 0, Width), std::string(Width, 'c'));
  Command(cmLineHome);
  Editor->ScrollTo(Width - 4, 0);
  EXPECT_EQ(Attrs(0, 0, 10), "nnmmmnrrnc");
}

TEST_F(SyntaxDisplayTest, ALineOfOneLongCommentIsColouredAsFarAsItShows) {
  std::string text = ";" + std::string(8000, '-') + "\r\nmov";
  Load(text);
  EXPECT_EQ(Attrs(0, 0, Width), std::string(Width, 'c'));
  EXPECT_EQ(Attrs(1, 0, 3), "mmm");
}

}  // namespace
