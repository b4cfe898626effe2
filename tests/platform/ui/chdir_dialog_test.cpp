/*
 * Drives the change-directory dialog on the memory terminal, against a real temporary tree that is
 * also the working directory of the test process. The dialog tests queue keys first, then let Exec
 * run the modal loop; its callback looks at the dialog while it is still open and may queue the
 * keys that finish it. What counts in the end is the current directory of the process. The tree
 * lines themselves are checked without a dialog, straight from BuildTree.
 */
#include "platform/ui/chdir_dialog.h"

#include <filesystem>

#include "controls_fixture.h"
#include "platform/ui/dir_list_box.h"
#include "platform/ui/name_input_line.h"
#include "support/temp_dir.h"

namespace {

class ChDirDialogTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    std::filesystem::create_directories(Dir / "one/deeper");
    std::filesystem::create_directories(Dir / "two");
    // The current directory is reported with symbolic links resolved, so the expected root must be
    // resolved too, or the comparisons fail wherever the temporary directory sits behind a link.
    Root = std::filesystem::canonical(Dir.Path()).string();
  }
  TChDirDialog* Open() {
    auto* d = new TChDirDialog(cdNormal, 0);
    DeskTop->Insert(d);
    // Exec runs the view held in Dialog and TearDown destroys it.
    Dialog = d;
    return d;
  }
  std::string Cwd() const { return std::filesystem::current_path().string(); }

  TTempDir Dir;
  // Declared after Dir because it is initialised from Dir's path.
  TChangeDir Here{Dir.Path()};
  std::string Root;
};

TEST(DirListBox, TreeOfTheWayDownAndTheSubdirectories) {
  auto lines = TDirListBox::BuildTree("/home/u", {"a", "b"});
  std::vector<std::string> texts, dirs;
  for (auto& l : lines) {
    texts.push_back(Cp437ToUtf8(l.Text));
    dirs.push_back(l.Dir);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"/", "└─┬home", "  └─┬u", "    ├──a", "    └──b"}));
  EXPECT_EQ(dirs, (std::vector<std::string>{"/", "/home", "/home/u", "/home/u/a", "/home/u/b"}));
  EXPECT_EQ(Cp437ToUtf8(TDirListBox::BuildTree("/", {}).back().Text), "/");
  // Without subdirectories the last part of the path is itself a leaf, so it has no downward
  // branch: "└──x", not "└─┬x".
  EXPECT_EQ(Cp437ToUtf8(TDirListBox::BuildTree("/x", {}).back().Text), "└──x");
}

TEST_F(ChDirDialogTest, Utf8DirectoryNamesShowConvertedAndChangeByTheirBytes) {
  std::filesystem::create_directories(Dir / "Müll€");
  TChDirDialog* d = Open();
  // Into the tree, down to the first subdirectory, Change, then OK.
  Term.InjectKeys({kbTab, kbDown, kbAltW});
  Exec([&] {
    Show();
    EXPECT_NE(Term.TextUtf8().find("──Müll■"), std::string::npos) << Term.TextUtf8();
    EXPECT_EQ(d->DirInput->Data, ToCp437(Root + "/Müll") + kNameStandIn);
    Term.InjectKey(kbAltK);
  });
  EXPECT_EQ(Cwd(), Root + "/Müll€");
}

TEST_F(ChDirDialogTest, OkChangesTheProcessDirectory) {
  TChDirDialog* d = Open();
  EXPECT_EQ(d->DirInput->Data, Root);
  Term.InjectText("one");
  Term.InjectKey(kbEnter);
  EXPECT_EQ(Exec(), cmOK);
  EXPECT_EQ(Cwd(), Root + "/one");
}

TEST_F(ChDirDialogTest, ChangeFollowsTheTreeAndRevertGoesBack) {
  TChDirDialog* d = Open();
  // Tab to the tree (past the history arrow), down to "one", Change.
  Term.InjectKeys({kbTab, kbDown, kbAltW});
  Exec([&] {
    EXPECT_EQ(d->DirInput->Data, Root + "/one");
    EXPECT_EQ(d->DirList->DirAt(d->DirList->Focused), Root + "/one");
    // Change has made "one" the end of the way down, so its only subdirectory is the last line.
    EXPECT_EQ(d->DirList->DirAt(d->DirList->Range - 1), Root + "/one/deeper");
    Term.InjectKey(kbAltZ);
  });
  EXPECT_EQ(d->DirInput->Data, Root);
  EXPECT_EQ(Cwd(), Root);  // nothing changes before OK
}

TEST_F(ChDirDialogTest, AMissingDirectoryIsRefusedAndCancelChangesNothing) {
  Open();
  Term.InjectText("nowhere");
  Term.InjectKey(kbEnter);
  Exec([&] {
    Show();
    EXPECT_NE(Term.TextUtf8().find("Ungültiges Verzeichnis."), std::string::npos);
    Term.InjectKeys({kbEnter, kbEsc});  // the message, then the dialog
  });
  EXPECT_EQ(Cwd(), Root);
}

}  // namespace
