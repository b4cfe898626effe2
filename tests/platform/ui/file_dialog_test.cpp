/*
 * Runs the file dialog over a small temporary tree and checks the list, the name field, the info
 * pane and the path it returns. Tests that watch the dialog while it is open use Open and Exec;
 * tests of the returned record build their own dialog and pass it to ExecuteDialog, with the keys
 * queued beforehand. The history is state outside the dialog, so it is emptied before and after
 * each test.
 */
#include "platform/ui/file_dialog.h"

#include <algorithm>
#include <filesystem>

#include "controls_fixture.h"
#include "platform/ui/file_list.h"
#include "platform/ui/file_dialog_views.h"
#include "platform/ui/history_store.h"
#include "platform/ui/std_dialog_commands.h"
#include "support/temp_dir.h"

namespace {

class FileDialogTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Dir.Write("b.asm", "12345");
    // The mixed case shows that "*.ASM" matches without regard to case. The hidden file fits the
    // pattern as well but must stay out of the list.
    Dir.Write("A.ASM", "");
    Dir.Write("c.txt", "");
    Dir.Write(".hidden.asm", "");
    Dir.Write("sub/inner.asm", "");
    // The dialog reports its directory with links resolved, so the expected root is resolved the
    // same way.
    Root = std::filesystem::canonical(Dir.Path()).string();
    ClearHistory();
  }
  void TearDown() override {
    ClearHistory();
    ControlsTest::TearDown();
  }
  TFileDialog* Open(std::string_view wildcard = "*.ASM") {
    auto* d = new TFileDialog(wildcard, ToCp437("Datei öffnen"), "~D~ateiname ", fdOpenButton | fdOKButton, 1);
    DeskTop->Insert(d);
    // Exec and TearDown work on this pointer; it stays null in the tests that use ExecuteDialog.
    Dialog = d;
    return d;
  }
  std::vector<std::string> Listed(TFileDialog* d) {
    std::vector<std::string> names;
    // Reads the rows as the list would show them, so directories carry a trailing slash and names
    // are in code page 437.
    for (int i = 0; i < d->FileList->Range; ++i) names.push_back(d->FileList->GetText(i, 255));
    return names;
  }

  TTempDir Dir;
  TChangeDir Here{Dir.Path()};
  std::string Root;
};

TEST_F(FileDialogTest, ListsDirectoriesFirstThenTheMatchingFiles) {
  TFileDialog* d = Open();
  EXPECT_EQ(d->Directory, Root + "/");
  EXPECT_EQ(Listed(d), (std::vector<std::string>{"../", "sub/", "A.ASM", "b.asm"}));
  Show();
  EXPECT_NE(Term.TextUtf8().find("../"), std::string::npos);
  EXPECT_EQ(d->FileName->Data, "*.ASM");
}

TEST_F(FileDialogTest, TypingAWildcardOrADirectoryChangesTheList) {
  TFileDialog* d = Open();
  Term.InjectText("*.txt");
  Term.InjectKey(kbEnter);
  // The first Enter only changes the pattern and leaves the dialog open, so the input runs dry and
  // this callback can check the list and queue the next entry.
  Exec([&] {
    EXPECT_EQ(d->WildCard, "*.txt");
    EXPECT_EQ(Listed(d), (std::vector<std::string>{"../", "sub/", "c.txt"}));
    Term.InjectText("sub");
    Term.InjectKey(kbEnter);
  });
  EXPECT_EQ(d->Directory, Root + "/sub/");
  EXPECT_EQ(Listed(d), (std::vector<std::string>{"../"}));  // inner.asm is no *.txt
  // The pane follows the new directory and wildcard; the made-up parent
  // entry shows no date. No full redraw: the pane must have drawn itself.
  App->FlushScreen();
  EXPECT_NE(Row(ScreenY(3 + 15)).find(Root + "/sub/*.txt"), std::string::npos) << Row(ScreenY(3 + 15));
  std::string parent = Row(ScreenY(3 + 16));
  EXPECT_NE(parent.find("Verzeichnis"), std::string::npos) << parent;
  // A zero time stamp counts from the Unix epoch, so a date drawn for the parent entry would show
  // up as 1970.
  EXPECT_EQ(parent.find("1970"), std::string::npos) << parent;
}

TEST_F(FileDialogTest, ChoosingADirectoryInTheListEntersIt) {
  TFileDialog* d = Open();
  // Tab to the list, down to "sub/": the name field follows, Enter opens.
  Term.InjectKeys({kbTab, kbDown});
  Exec([&] {
    // A focused directory puts its name and the current wildcard in the field, so Enter reads it
    // as a wildcard inside "sub" and the pattern survives the move.
    EXPECT_EQ(d->FileName->Data, "sub/*.ASM");
    Show();
    Term.InjectKey(kbEnter);
  });
  EXPECT_EQ(d->Directory, Root + "/sub/");
  EXPECT_EQ(Listed(d), (std::vector<std::string>{"../", "inner.asm"}));
}

TEST_F(FileDialogTest, InfoPaneShowsTheFocusedFile) {
  Open();
  // The list is "../", "sub/", "A.ASM", "b.asm", so three steps down reach index 3.
  Term.InjectKeys({kbTab, kbDown, kbDown, kbDown});  // to "b.asm"
  Exec([&] {
    Show();
    std::string pane = Row(ScreenY(3 + 16));
    EXPECT_NE(pane.find("b.asm"), std::string::npos) << pane;
    // The file holds "12345", five bytes; the blanks around the digit keep it from matching inside
    // another number.
    EXPECT_NE(pane.find(" 5 "), std::string::npos) << pane;
    EXPECT_NE(Row(ScreenY(3 + 15)).find(Root + "/*.ASM"), std::string::npos);
  });
}

TEST_F(FileDialogTest, ReturnsTheFullPathAndRecordsItInTheHistory) {
  TFileDialogRec rec;
  rec.Set("*.ASM");
  Term.InjectText("sub/inner");  // gets the wildcard's extension
  Term.InjectKey(kbEnter);
  auto* d = new TFileDialog("*.ASM", ToCp437("Datei öffnen"), "~D~ateiname ", fdOpenButton | fdOKButton, 1);
  EXPECT_EQ(Application->ExecuteDialog(d, &rec), cmFileOpen);
  // The added extension keeps the wildcard's spelling: the result ends in "inner.ASM" although the
  // file on disk is "inner.asm".
  EXPECT_EQ(rec.Get(), Root + "/sub/inner.ASM");
  EXPECT_EQ(HistoryStr(1, 0), Root + "/sub/inner.ASM");
}

// Names are UTF-8 bytes on disk: the dialog shows them in code page 437,
// and what is chosen or typed opens by the file's own bytes.
TEST_F(FileDialogTest, Utf8NamesShowConvertedAndOpenByTheirBytes) {
  Dir.Write("Prüfung.asm", "");
  Dir.Write("Preis€.asm", "");
  std::filesystem::create_directories(Dir / "Müll");
  auto* d = new TFileDialog("*.ASM", ToCp437("Datei öffnen"), "~D~ateiname ", fdOpenButton | fdOKButton, 1);
  // The list is already filled once the dialog is constructed, before it runs.
  std::vector<std::string> listed = Listed(d);
  auto at = std::find(listed.begin(), listed.end(), std::string("Preis") + kNameStandIn + ".asm");
  ASSERT_NE(at, listed.end()) << "a character code page 437 lacks shows as a stand-in";
  EXPECT_NE(std::find(listed.begin(), listed.end(), ToCp437("Prüfung.asm")), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), ToCp437("Müll/")), listed.end());

  // Chosen from the list, the name with the stand-in still opens its own file.
  Term.InjectKey(kbTab);
  // The index in the list equals the number of steps down from the first row. This holds only
  // while the running dialog lists the names in the order read above.
  for (auto i = at - listed.begin(); i > 0; --i) Term.InjectKey(kbDown);
  Term.InjectKey(kbEnter);
  TFileDialogRec rec;
  rec.Set("*.ASM");
  EXPECT_EQ(Application->ExecuteDialog(d, &rec), cmFileOpen);
  EXPECT_EQ(rec.Get(), Root + "/Preis€.asm");

  // Typed in code page 437, the name becomes the file system's bytes.
  Term.InjectText(ToCp437("Prüfung.asm"));
  Term.InjectKey(kbEnter);
  rec.Set("*.ASM");
  d = new TFileDialog("*.ASM", ToCp437("Datei öffnen"), "~D~ateiname ", fdOpenButton | fdOKButton, 1);
  bool shown = false;
  Term.OnDry = [&] {
    if (shown) return;
    shown = true;
    Show();
    EXPECT_NE(Term.TextUtf8().find("Müll/"), std::string::npos) << Term.TextUtf8();
  };
  EXPECT_EQ(Application->ExecuteDialog(d, &rec), cmFileOpen);
  // Here the way back works, as code page 437 has the "ü": the typed byte becomes its UTF-8 form.
  EXPECT_EQ(rec.Get(), Root + "/Prüfung.asm");
}

TEST_F(FileDialogTest, CancelLeavesTheRecordAlone) {
  TFileDialogRec rec;
  rec.Set("*.ASM");
  Term.InjectText("b.asm");
  Term.InjectKey(kbEsc);
  auto* d = new TFileDialog("*.ASM", ToCp437("Datei öffnen"), "~D~ateiname ", fdOpenButton, 1);
  EXPECT_EQ(Application->ExecuteDialog(d, &rec), cmCancel);
  // The field held "b.asm" when Esc came, so a copy made on cancel would show here.
  EXPECT_EQ(rec.Get(), "*.ASM");
  EXPECT_EQ(HistoryCount(1), 0);
}

TEST_F(FileDialogTest, AMissingDirectoryIsRefusedWithAMessage) {
  TFileDialog* d = Open();
  Term.InjectText("nowhere/x.asm");
  Term.InjectKey(kbEnter);
  Exec([&] {
    Show();
    EXPECT_NE(Term.TextUtf8().find("Ungültiger Dateiname."), std::string::npos);
    Term.InjectKey(kbEnter);  // the message box's OK
    // The same missing directory, now with a wildcard: this would switch the list instead of
    // returning a file, so the check is that Directory has not moved.
    Term.InjectText("nowhere/*.asm");
    Term.InjectKey(kbEnter);
  });
  EXPECT_EQ(d->Directory, Root + "/");
}

}  // namespace
