/*
 * Runs the editor's German dialogs on the UI fixture's terminal and checks what they show, what
 * they answer and what they write back into the caller's argument. Ask calls the handler with a
 * hook for the moment the terminal runs out of input: the hook saves the screen rows, then injects
 * the text and keys that finish the dialog. Shows and BoxText search those saved rows, not the
 * live screen. Other tests build the find, replace and goto dialogs without running them to
 * compare their controls, or compute the place of the replace question from plain numbers.
 */
#include "editor/editor_dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "editor/editor_dialog.h"
#include "editor/frame_button.h"
#include "editor/search_options.h"
#include "platform/ui/cluster.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/history.h"
#include "platform/ui/input_line.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_fixture.h"
#include "support/temp_dir.h"

namespace {

class EditorDialogsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Start();
  }
  // Asks the handler; when it waits for input the screen is kept and keys
  // are typed.
  uint16_t Ask(int16_t dialog, void* info, std::initializer_list<TKeyCode> keys,
               std::string_view text = "") {
    // An empty Screen tells the hook that it has not run yet, and tells the test afterwards that
    // the handler never waited for input.
    Screen.clear();
    Term.OnDry = [=, this] {
      // Types once only: on a later dry spell the saved screen is already there and must stay as
      // first shown.
      if (!Screen.empty()) return;
      for (int y = 0; y < 25; ++y) Screen.push_back(Row(y));
      Term.InjectText(text);
      for (TKeyCode k : keys) Term.InjectKey(k);
    };
    return EditorDialogHandler(dialog, info);
  }
  bool Shows(const std::string& utf8) const {
    for (const std::string& row : Screen) {
      if (row.find(utf8) != std::string::npos) return true;
    }
    return false;
  }
  // The lines inside the box's double frame, joined by single blanks, so
  // that a message the box wraps reads as one.
  std::string BoxText() const {
    const std::string side = "║";
    std::string text;
    for (const std::string& row : Screen) {
      size_t left = row.find(side), right = row.rfind(side);
      // A row with no side, or only one, is not a line of the box. The top and bottom edges drop
      // out here as well, being drawn with other characters.
      if (left == std::string::npos || left == right) continue;
      std::string inner = row.substr(left + side.size(), right - left - side.size());
      for (char c : inner) {
        // Keeps a blank only after a non-blank, so padding shrinks to nothing at the start and to
        // one blank elsewhere. A message wrapped after "Fehler beim" thus joins the next line as
        // "Fehler beim Lesen".
        if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
      }
      if (!text.empty() && text.back() != ' ') text += ' ';
    }
    return text;
  }
  std::vector<std::string> Screen;
};

TEST_F(EditorDialogsTest, MessagesInGermanWithTheirBoxes) {
  std::string name = "/src/PROG.ASM";
  struct {
    int16_t Dialog;
    bool TakesName;
    const char* Title;
    const char* Text;
    TKeyCode Key;
    uint16_t Answer;
  } cases[] = {
      {edBufferFull, false, "Fehler", "Datei zu lang sorry.", kbEnter, cmOK},
      {edReadError, true, "Fehler", "Fehler beim Lesen von /src/PROG.ASM.", kbEnter, cmOK},
      {edWriteError, true, "Fehler", "Fehler beim schreiben von /src/PROG.ASM.", kbEnter, cmOK},
      {edCreateError, true, "Fehler", "Fehler beim erstellen von /src/PROG.ASM.", kbEnter, cmOK},
      {edSaveModified, true, "Information", "/src/PROG.ASM wurde geändert, speichern?", kbAltN, cmNo},
      {edSaveUntitled, false, "Information", "Speichern unbenanntes Programm?", kbAltJ, cmYes},
      {edSearchFailed, false, "Fehler", "String nicht gefunden.", kbEsc, cmCancel},
      {edBinaryFile, true, "Fehler", "/src/PROG.ASM enthält Nullbytes", kbEnter, cmOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // Cases without a name get a null argument, so the handler must not read it for them.
    EXPECT_EQ(Ask(c.Dialog, c.TakesName ? &name : nullptr, {c.Key}), c.Answer);
    EXPECT_TRUE(Shows(std::string(" ") + c.Title + " "));
    EXPECT_NE(BoxText().find(c.Text), std::string::npos) << BoxText();
  }
  // A name is the file system's UTF-8 bytes; the message shows it in code page 437.
  std::string utf8 = "/src/Prüfung€.ASM";
  Ask(edSaveModified, &utf8, {kbAltN});
  // The saved rows are UTF-8 again, so "ü" comes back as itself, while "€", which code page 437
  // lacks, comes back as the square that stands in for it.
  EXPECT_NE(BoxText().find("/src/Prüfung■.ASM wurde geändert"), std::string::npos) << BoxText();
  EXPECT_EQ(Ask(99, nullptr, {}), cmCancel);
  EXPECT_TRUE(Screen.empty());  // unknown cases show nothing
}

// What a dialog holds, in the order of insertion (the Tab order and the
// order of its data record), without the frame.
struct TControl {
  const std::type_info* Type;
  TRect Bounds;
  std::string Text;  // label text, button title, input length or history id
};

// A group puts each new view in front of the earlier ones, so walking from Last through Prev meets
// them in the order of insertion. The casts accept derived classes, which is how a TFrameButton
// yields its title and TCheckBoxes its strings, each closed by "|".
std::vector<TControl> ControlsOf(TDialog& d) {
  std::vector<TControl> controls;
  for (TView* p = d.Last; p; p = p->Prev()) {
    if (p == d.Frame) continue;
    std::string text;
    if (auto* label = dynamic_cast<TLabel*>(p)) text = label->Text;
    if (auto* button = dynamic_cast<TButton*>(p)) text = button->Title;
    if (auto* input = dynamic_cast<TInputLine*>(p)) text = std::to_string(input->MaxLen);
    if (auto* history = dynamic_cast<THistory*>(p)) text = std::to_string(history->HistoryId);
    if (auto* boxes = dynamic_cast<TCluster*>(p)) {
      for (const std::string& s : boxes->Strings) text += s + "|";
    }
    controls.push_back({&typeid(*p), p->GetBounds(), Cp437ToUtf8(text)});
  }
  return controls;
}

// Takes ownership of the dialog, so it is freed even when the count does not match and the ASSERT
// returns early.
void ExpectLayout(TDialog* d, const char* title, TRect bounds, const std::vector<TControl>& expected) {
  std::unique_ptr<TDialog> owner(d);
  EXPECT_EQ(Cp437ToUtf8(d->Title), title);
  // Only the size is compared, because a centred dialog gets its position from the view it is
  // inserted into.
  EXPECT_EQ(d->Size, bounds.b - bounds.a);
  EXPECT_EQ(d->Options & ofCentered, ofCentered);
  std::vector<TControl> controls = ControlsOf(*d);
  ASSERT_EQ(controls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("control " + std::to_string(i + 1));
    // Compared as objects, not as pointers: the language does not promise one address for each
    // type's type_info.
    EXPECT_EQ(*controls[i].Type, *expected[i].Type);
    EXPECT_EQ(controls[i].Bounds, expected[i].Bounds);
    EXPECT_EQ(controls[i].Text, expected[i].Text);
  }
  // The first input line has the focus.
  TView* first = d->Last == d->Frame ? d->Frame->Prev() : d->Last;
  EXPECT_EQ(d->Current, first);
}

// Short names for the tables below. Keeping the addresses is sound because type_info objects last
// until the program ends.
const std::type_info* Input = &typeid(TInputLine);
const std::type_info* Label = &typeid(TLabel);
const std::type_info* History = &typeid(THistory);
const std::type_info* Boxes = &typeid(TCheckBoxes);
const std::type_info* Button = &typeid(TFrameButton);

TEST(EditorDialogLayout, FindReplaceAndGoto) {
  // The last column depends on the control: 80 is the longest input, 10 a history id, and the
  // boxes show their captions joined. The tildes mark the hot key.
  ExpectLayout(BuildFindDialog(), "SUCHE", TRect(0, 0, 38, 12),
               {{Input, TRect(3, 3, 32, 4), "80"},
                {Label, TRect(2, 2, 15, 3), "~S~uche nach.."},
                {History, TRect(32, 3, 35, 4), "10"},
                {Boxes, TRect(3, 5, 35, 7), "~G~roß/Kleinschreibung|~N~ur Großschreibung|"},
                {Button, TRect(9, 8, 19, 11), "O~K~"},
                {Button, TRect(21, 8, 31, 11), "ABBRUCH"}});
  // The search line uses history 10 like the find dialog, so both recall the same entries; the
  // replacement text has a list of its own, 11.
  ExpectLayout(BuildReplaceDialog(), "Wiederholen", TRect(0, 0, 40, 16),
               {{Input, TRect(3, 3, 34, 4), "80"},
                {Label, TRect(2, 2, 15, 3), "~S~uche nach.."},
                {History, TRect(34, 3, 37, 4), "10"},
                {Input, TRect(3, 6, 34, 7), "80"},
                {Label, TRect(2, 5, 17, 6), "~E~rsetzen durch"},
                {History, TRect(34, 6, 37, 7), "11"},
                {Boxes, TRect(3, 8, 37, 12),
                 "~G~roß/Kleinschreibung|G~r~oßschreibung|~E~rsetzen mit Bestätigung|~A~lles durchsuchen|"},
                {Button, TRect(10, 12, 20, 15), "O~K~"},
                {Button, TRect(21, 12, 31, 15), "ABBRUCH"}});
  ExpectLayout(BuildGotoDialog(), "Gehe zur Position", TRect(0, 0, 28, 8),
               {{Input, TRect(3, 3, 10, 4), "5"},
                {Label, TRect(2, 2, 15, 3), "~S~palte"},
                {Input, TRect(13, 3, 20, 4), "5"},
                {Label, TRect(12, 2, 25, 3), "~R~eihe"},
                {Button, TRect(4, 4, 14, 7), "O~k~"},
                {Button, TRect(16, 4, 26, 7), "ABBRUCH"}});
}

TEST_F(EditorDialogsTest, FindDialogExchangesItsRecord) {
  TFindRecord record;
  record.Find.Set("old");
  record.Options = eoPromptReplace | eoBackupFiles;
  // The text is selected when the dialog opens, so typing replaces it;
  // Alt+N checks the second box: whole words.
  EXPECT_EQ(Ask(edFind, &record, {kbAltN, kbEnter}, "MOV"), cmOK);
  EXPECT_TRUE(Shows("SUCHE"));
  EXPECT_TRUE(Shows("old"));
  EXPECT_EQ(record.Find.Get(), "MOV");
  uint16_t options = record.Options;
  // The find dialog has boxes for two options only. The two bits set beforehand have no box here
  // and must come back as they were, so the boxes may change only their own bits.
  EXPECT_EQ(options, eoWholeWords | eoPromptReplace | eoBackupFiles);

  // Text was typed before Esc, yet the record keeps its old value: it is written only when the
  // dialog is accepted.
  EXPECT_EQ(Ask(edFind, &record, {kbEsc}, "zzz"), cmCancel);
  EXPECT_EQ(record.Find.Get(), "MOV");
}

TEST_F(EditorDialogsTest, GotoDialogShowsLineUnderSpalteAndColumnUnderReihe) {
  TGotoRecord record;
  record.Line.Set("12");
  record.Column.Set("7");
  // "30" replaces the selected "12" in the first field; Tab then moves on without changing the
  // second.
  EXPECT_EQ(Ask(edGotoPosition, &record, {kbTab, kbEnter}, "30"), cmOK);
  ASSERT_FALSE(Screen.empty());
  int row = 0;
  while (row < 24 && Screen[row].find("Spalte") == std::string::npos) ++row;
  ASSERT_LT(row, 24);
  size_t spalte = Screen[row].find("Spalte"), reihe = Screen[row].find("Reihe");
  // The label starts at column 2 and the input at 3, and each draws one blank before its text, so
  // the value stands one cell right of the caption. These are byte offsets, comparable because
  // both rows begin with the same background and frame.
  EXPECT_EQ(Screen[row + 1].find("12"), spalte + 1);
  // The search starts behind the two digits of "12", so only the second field can match.
  EXPECT_NE(Screen[row + 1].find("7", spalte + 3), std::string::npos);
  EXPECT_LT(spalte, reihe);
  EXPECT_EQ(record.Line.Get(), "30");
  EXPECT_EQ(record.Column.Get(), "7");
}

TEST_F(EditorDialogsTest, SaveAsFileDialogStartsFromTheCurrentName) {
  TTempDir dir;
  // Makes the temporary directory the current one, so that the bare name typed further down
  // resolves into it.
  TChangeDir cd(dir.Path());
  std::string name = dir.Write("PROG.ASM", "x");
  dir.Write("NOTES.TXT", "y");
  EXPECT_EQ(Ask(edSaveAs, &name, {kbEsc}), cmCancel);
  EXPECT_TRUE(Shows("Speichern als"));
  EXPECT_TRUE(Shows("Name"));
  EXPECT_TRUE(Shows("PROG.ASM"));
  EXPECT_TRUE(Shows("NOTES.TXT"));  // listed under "*.*"
  EXPECT_EQ(name, dir / "PROG.ASM");

  name.clear();
  // Only a cancel is ruled out, since the file dialog may accept with a command other than cmOK.
  // The typed name must come back with its directory.
  EXPECT_NE(Ask(edSaveAs, &name, {kbEnter}, "NEU.ASM"), cmCancel);
  EXPECT_EQ(name, dir / "NEU.ASM");
}

TEST(ReplacePromptPlacement, AboveOrBelowTheCaret) {
  // An 80x23 desktop from screen row 1: the box spans desktop rows 1 to 7
  // (screen rows 2 to 8); a caret on screen row 10 or above sends it down
  // to desktop rows 14 to 20.
  struct {
    int CaretRow;
    TRect Bounds;
  } cases[] = {
      {1, TRect(20, 14, 60, 21)}, {10, TRect(20, 14, 60, 21)}, {11, TRect(20, 1, 60, 8)},
      {22, TRect(20, 1, 60, 8)},
  };
  // The caret row counts from the top of the screen, the result from the top of the desktop, which
  // starts one row lower. Rows 10 and 11 stand on either side of the switch.
  for (const auto& c : cases) {
    EXPECT_EQ(ReplacePromptBounds({5, c.CaretRow}, {0, 1}, {80, 23}), c.Bounds) << c.CaretRow;
  }
  // The box stays 40 wide and is centred, (100 - 40) / 2 = 30; a caret on row 30 is far below the
  // upper place, so that one is used.
  EXPECT_EQ(ReplacePromptBounds({0, 30}, {0, 1}, {100, 40}), TRect(30, 1, 70, 8));
}

TEST_F(EditorDialogsTest, ReplaceQuestionAvoidsTheCaret) {
  TPoint caret{5, 3};
  EXPECT_EQ(Ask(edReplacePrompt, &caret, {kbAltJ}), cmYes);
  ASSERT_FALSE(Screen.empty());
  // The saved rows count from the top of the screen, so desktop row 14 is Screen[15], and the
  // upper place, desktop row 1, is Screen[2] below.
  EXPECT_NE(Screen[15].find("╔"), std::string::npos);  // desktop row 14
  EXPECT_TRUE(Shows("Soll dies ersetzt werden?"));
  caret = {5, 20};
  EXPECT_EQ(Ask(edReplacePrompt, &caret, {kbEsc}), cmCancel);
  EXPECT_NE(Screen[2].find("╔"), std::string::npos);
}

}  // namespace
