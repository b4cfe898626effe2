// The syntax colours of assembler sources as the IDE draws them: the
// palette entries of each palette setting, the selection over them, the
// Option menu's switch, and the texts that stay plain.
#include <gtest/gtest.h>

#include "app/ide_commands.h"
#include "app/ide_menus.h"
#include "editor/syntax_colors.h"
#include "ide_app_fixture.h"
#include "platform/ui/desktop.h"
#include "platform/ui/menu_bar.h"

namespace {

using SyntaxColorsTest = IdeAppTest;

// Holds a sample of each class that ClassCells looks up, from the label "start:" to the plain word
// "small".
constexpr const char* kSource =
    "start: mov ax, 0FFh ; Akku\r\n"
    "msg db 'Hallo$'\r\n"
    "  .model small\r\n";

// The test below walks this struct as an array of bytes, so every field has to stay a uint8_t. The
// order of the fields is also the order of the values in ClassCells and in the table of cases.
struct TClassCells {
  uint8_t Label, Mnemonic, Register, Number, Comment, Directive, String, Plain;
};

TClassCells ClassCells(const TMemoryTerminal& t) {
  // Takes the attribute of the text's first cell; a text that is not on the screen fails the test
  // under its own name.
  auto at = [&](const char* text) {
    TMemoryTerminal::TCell c = t.Find(text);
    EXPECT_GE(c.X, 0) << text;
    return t.Attr(c.X, c.Y);
  };
  return {at("start:"), at("mov"), at("ax"), at("0FFh"), at("; Akku"), at(".model"), at("'Hallo$'"), at("small")};
}

TEST_F(SyntaxColorsTest, EachClassHasItsColourInTheThreePalettesAndTheSelectionShowsOverAll) {
  Work.Write("HELLO.ASM", kSource);
  Start({"HELLO.ASM"});
  const struct {
    int Setting;
    uint8_t Selected;
    TClassCells Cells;
  } cases[] = {
      {apColor, 0x71, {0x1C, 0x1F, 0x1A, 0x13, 0x17, 0x1D, 0x1B, 0x1E}},
      {apBlackWhite, 0x70, {0x0F, 0x0F, 0x07, 0x07, 0x08, 0x0F, 0x0F, 0x07}},
      // Without colours only the comment differs, dimmed.
      {apMonochrome, 0x70, {0x07, 0x07, 0x07, 0x07, 0x08, 0x07, 0x07, 0x07}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Setting);
    TProgram::UsePalette(c.Setting);
    TClassCells cells{};
    // Redraws with the palette just set, before the step reads the cells.
    DeskTop->DrawView();
    RunWith({[&] {
      cells = ClassCells(Term);
      // The whole text selected: every cell in the selection's colour.
      Term.InjectKey(kbCtrlPgDn);
      // The caret is at the end of the text by now, so going to the top with Shift held selects
      // all of it.
      Term.InjectKey(kbCtrlPgUp, kbLeftShift);
    }, [&] {
      TClassCells selected = ClassCells(Term);
      for (uint8_t attr : {selected.Label, selected.Mnemonic, selected.Comment, selected.String, selected.Plain})
        EXPECT_EQ(attr, c.Selected);
      // Without Shift the same key drops the selection, and the next palette starts from
      // unselected text.
      Term.InjectKey(kbCtrlPgUp);
    }});
    const uint8_t* got = &cells.Label;
    const uint8_t* expected = &c.Cells.Label;
    for (size_t i = 0; i < sizeof(TClassCells); ++i) EXPECT_EQ(got[i], expected[i]) << "class " << i;
  }
  // The palette setting is static and outlives this test, so the colour palette is put back.
  TProgram::UsePalette(apColor);
}

TEST_F(SyntaxColorsTest, TheSwitchTheConfigurationAndTheTextsThatStayPlain) {
  // Has to be written before Start, so that the application comes up with the colours off.
  Work.Write("VARNO.CFG", "BP-PFAD: /opt/tasm/\r\nSYNTAX: aus\r\n");
  Work.Write("HELLO.ASM", kSource);
  Work.Write("NOTIZ.TXT", "mov ax, 1 ; plain\r\n");
  TIdeApp& app = Start({"HELLO.ASM"});
  const uint8_t normal = 0x1E, mnemonic = 0x1F;
  // Points at the live menu item, whose Param is read once before the switch and again after it.
  TMenuItem* item = FindMenuItem(MenuBar->Menu, cmToggleSyntax);
  ASSERT_NE(item, nullptr);
  auto movAttr = [&] { return Term.Attr(Term.Find("mov").X, Term.Find("mov").Y); };
  uint8_t atStart = 0, switchedOn = 0, inText = 0, inClipboard = 0;
  std::string labelAtStart;
  RunWith({[&] {
    atStart = movAttr();
    labelAtStart = item->Param;
    Term.InjectKeys({kbAltO, 'S'});
  }, [&] {
    switchedOn = movAttr();
    // The clipboard shows the copied line without colours.
    Term.InjectKey(kbDown, kbLeftShift);
    // Copies the line just selected, opens the clipboard window through the Edit menu (Zeige
    // Zwischenablage) and goes to its top.
    Term.InjectKeys({kbCtrlIns, kbAltE, 'Z', kbCtrlPgUp});
  }, [&] {
    inClipboard = movAttr();
    app.OpenEditWindow("NOTIZ.TXT");
    Term.InjectKey(kbCtrlPgUp);
  }, [&] { inText = movAttr(); }});
  EXPECT_EQ(labelAtStart, kToggleOff);
  EXPECT_EQ(atStart, normal) << "SYNTAX: AUS";
  EXPECT_EQ(item->Param, kToggleOn);
  EXPECT_TRUE(SyntaxColors);
  EXPECT_EQ(switchedOn, mnemonic);
  EXPECT_EQ(inClipboard, normal);
  EXPECT_EQ(inText, normal) << "not an assembler source";
}

}  // namespace
