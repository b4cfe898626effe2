/*
 * Checks the dialog for the four directories, first its layout and then what EditDirectories does
 * with typed input. The keys are put into the terminal before the call, because EditDirectories is
 * modal and returns when the dialog has ended. The results are read from the fixture's four
 * strings, which change on OK and stay as they are on Cancel.
 */
#include "config/directory_dialog.h"

#include "platform/ui/controls_fixture.h"
#include "platform/ui/input_line.h"
#include "platform/ui/label.h"

namespace {

class DirectoryDialogTest : public ControlsTest {
 protected:
  std::string Tool = "C:\\BP\\BIN\\", Lib = "C:\\BP\\LIB\\", Obj = "C:\\BP\\OBJ\\", Inc = "C:\\BP\\INC\\";
  // Dirs refers to the four strings and does not copy them, so an edit through Dirs shows up in
  // Tool, Lib, Obj and Inc. They are declared before it and so exist when it is built.
  TDirectorySettings Dirs{Tool, Lib, Obj, Inc};
};

TEST_F(DirectoryDialogTest, LayoutInInsertionOrder) {
  TDialog* d = MakeDirectoryDialog();
  Dialog = d;
  EXPECT_EQ(d->Size, (TPoint{50, 15}));
  EXPECT_EQ(d->Options & ofCentered, ofCentered);
  EXPECT_EQ(d->Title, "Verzeichnis Konfiguration");
  // Four input lines of 79 characters, with one byte more for each: 4 * 80 = 320.
  EXPECT_EQ(d->DataSize(), 320u);
  // Insertion order runs from the last view to the first.
  std::vector<std::pair<TRect, std::string>> seen;
  for (TView* p = d->Last; p; p = p->Prev()) {
    if (auto* line = dynamic_cast<TInputLine*>(p)) {
      EXPECT_EQ(line->MaxLen, 79);
      seen.push_back({p->GetBounds(), "input"});
    } else if (auto* label = dynamic_cast<TLabel*>(p)) {
      // A label is inserted right after its input line, so that line is its Next; a wrong link
      // would send the hot key to another field.
      EXPECT_EQ(label->Link, p->Next);
      seen.push_back({p->GetBounds(), label->Text});
    } else if (auto* button = dynamic_cast<TButton*>(p)) {
      seen.push_back({p->GetBounds(), button->Title});
    }
  }
  std::vector<std::pair<TRect, std::string>> expected = {
      {TRect(3, 3, 47, 4), "input"},  {TRect(2, 2, 15, 3), "~U~tilities"},
      {TRect(3, 5, 47, 6), "input"},  {TRect(2, 4, 25, 5), "~L~ibraries (*.LIB)"},
      {TRect(3, 7, 47, 8), "input"},  {TRect(2, 6, 25, 7), "~O~bjects (*.OBJ)"},
      {TRect(3, 9, 47, 10), "input"}, {TRect(2, 8, 15, 9), "~I~ncludes"},
      {TRect(15, 12, 25, 14), "O~k~"}, {TRect(27, 12, 37, 14), "ABBRUCH"},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(DirectoryDialogTest, ShowsTheFieldsAndOkTakesTheEditedValues) {
  Term.OnDry = [&] {
    Show();
    EXPECT_NE(Term.TextUtf8().find("Verzeichnis Konfiguration"), std::string::npos);
    for (const char* dir : {"C:\\BP\\BIN\\", "C:\\BP\\LIB\\", "C:\\BP\\OBJ\\", "C:\\BP\\INC\\"})
      EXPECT_NE(Term.TextUtf8().find(dir), std::string::npos) << dir;
    Term.OnDry = nullptr;
  };
  // The label's hot key focuses the first line, which selects its text.
  Term.InjectKey(kbAltU);
  // The typed text replaces the selected path; without the selection the old path would remain in
  // the line. The blank at the end is there to show that nothing is trimmed.
  Term.InjectText("/opt/tasm/ ");
  Term.InjectKey(kbEnter);
  EditDirectories(Dirs);
  EXPECT_EQ(Tool, "/opt/tasm/ ");  // exactly as typed, blank included
  // The other three pass through the dialog unedited and must come back the same.
  EXPECT_EQ(Lib, "C:\\BP\\LIB\\");
  EXPECT_EQ(Obj, "C:\\BP\\OBJ\\");
  EXPECT_EQ(Inc, "C:\\BP\\INC\\");
}

TEST_F(DirectoryDialogTest, CancelLeavesAllFourUnchanged) {
  // The second round can expect the same values because the first must have changed nothing.
  for (TKeyCode end : {kbEsc, kbAltA}) {
    // Two lines are altered before the dialog is cancelled, so a value written back too early
    // would show in more than the first field.
    Term.InjectText("x");
    Term.InjectKey(kbTab);
    Term.InjectText("y");
    Term.InjectKey(end);  // Esc, or the ABBRUCH button by its hot letter
    EditDirectories(Dirs);
    EXPECT_EQ(Tool, "C:\\BP\\BIN\\");
    EXPECT_EQ(Lib, "C:\\BP\\LIB\\");
    EXPECT_EQ(Obj, "C:\\BP\\OBJ\\");
    EXPECT_EQ(Inc, "C:\\BP\\INC\\");
  }
}

}  // namespace
