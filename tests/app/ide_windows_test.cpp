/*
 * Checks which edit windows the IDE opens, how they are numbered and which one counts as the top
 * one. The tests read the global DeskTop and Clipboard as well as the app's own fields, and all of
 * them depend on Start having built the application first. Commands are either queued with Post,
 * and then take effect only once RunWith runs the event loop, or replaced by direct calls such as
 * OpenEditWindow, which show their result at once.
 */
#include <algorithm>

#include "app/ide_commands.h"
#include "editor/edit_window.h"
#include "editor/editor.h"
#include "editor/editor_dialog.h"
#include "editor/file_editor.h"
#include "ide_app_fixture.h"
#include "platform/ui/desktop.h"

namespace {

using IdeWindowsTest = IdeAppTest;

// The tests rely on the order of the result: the frontmost window comes first, and the hidden
// clipboard window is included. Other kinds of window fail the cast and are left out.
std::vector<TEditWindow*> EditWindows() {
  std::vector<TEditWindow*> windows;
  DeskTop->ForEach([&](TView* v) {
    if (auto* w = dynamic_cast<TEditWindow*>(v)) windows.push_back(w);
  });
  return windows;
}

void Post(uint16_t command) {
  TEvent e;
  e.What = evCommand;
  e.Message.Command = command;
  Application->PutEvent(e);
}

TEST_F(IdeWindowsTest, StartsWithOneUntitledWindowInFrontOfTheHiddenClipboard) {
  TIdeApp& app = Start();
  auto windows = EditWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0]->Number, 1);
  EXPECT_EQ(windows[0]->GetTitle(80), "Untitled");
  EXPECT_EQ(windows[1], app.ClipWindow);
  EXPECT_EQ(windows[1]->Number, 0);
  EXPECT_EQ(windows[1]->GetTitle(80), "Clipboard");
  EXPECT_FALSE(windows[1]->GetState(sfVisible));
  EXPECT_EQ(Clipboard, app.ClipWindow->Editor);
  EXPECT_FALSE(Clipboard->UndoEnabled);
  EXPECT_EQ(app.TopEditWindow(), windows[0]);
  EXPECT_TRUE(app.SourceFile.empty());
  EXPECT_TRUE(app.ErrorFile.empty());
}

TEST_F(IdeWindowsTest, TheInformationDialogComesFirstAndEnterClosesIt) {
  bool shown = false, windowYet = true;
  // Has to be set before Start, because the dialog is shown and waits for its key while Start is
  // still running.
  Term.OnDry = [&] {
    // Once the dialog has been seen, later calls must neither press Enter again nor overwrite
    // windowYet, which would turn true when the edit window opens.
    if (shown) return;
    shown = Term.Find("INFO").X >= 0;
    windowYet = Term.Find("Untitled").X >= 0;
    Term.InjectKey(kbEnter);
  };
  Start();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(windowYet) << "the first edit window opens after the dialog";
  EXPECT_EQ(EditWindows().size(), 2u);
}

TEST_F(IdeWindowsTest, CommandLineFileOpensAsWindowOne) {
  Work.Write("PROG.ASM", "mov ax, bx\r\n");
  TIdeApp& app = Start({"prog"});  // found without regard to case
  EXPECT_EQ(app.SourceFile, "PROG.ASM");
  EXPECT_EQ(app.ErrorFile, "PROG.ERR");
  TEditWindow* w = app.TopEditWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Number, 1);
  EXPECT_EQ(w->GetTitle(80), Work / "PROG.ASM");
}

TEST_F(IdeWindowsTest, WindowNumbersAreNeverReused) {
  TIdeApp& app = Start();
  Post(cmNew);
  Post(cmNew);
  RunWith({});
  auto windows = EditWindows();
  // Windows 1, 2 and 3 plus the clipboard's, the newest in front.
  ASSERT_EQ(windows.size(), 4u);
  EXPECT_EQ(windows[0]->Number, 3);
  EXPECT_EQ(windows[1]->Number, 2);

  // A file that cannot be read gives the editor's message and no window,
  // but its number is gone.
  std::vector<int16_t> dialogs;
  // The handler below captures nothing, so it reaches the local vector through this static
  // pointer.
  static std::vector<int16_t>* seen;
  seen = &dialogs;
  EditorDialog = [](int16_t dialog, void*) -> uint16_t {
    seen->push_back(dialog);
    return cmCancel;
  };
  // A directory exists under that name but cannot be read as a file. The attempt uses up number 4,
  // so the next window gets 5.
  std::filesystem::create_directory(Work / "DIR.ASM");
  app.OpenEditWindow(Work / "DIR.ASM");
  EXPECT_EQ(EditWindows().size(), 4u);
  EXPECT_FALSE(dialogs.empty());
  app.OpenEditWindow("");
  EXPECT_EQ(EditWindows()[0]->Number, 5);
}

TEST_F(IdeWindowsTest, TopEditWindowSkipsOtherWindowsInFront) {
  TIdeApp& app = Start();
  TEditWindow* editor = app.TopEditWindow();
  // A plain TWindow comes to the front but is no TEditWindow, so the search has to pass over it.
  app.InsertWindow(new TWindow(TRect(10, 5, 40, 15), "Calculator", wnNoNumber));
  EXPECT_NE(DeskTop->First(), editor);
  EXPECT_EQ(app.TopEditWindow(), editor);
  EXPECT_FALSE(app.CurrentEditorModified()) << "the calculator-like window has the focus";

  // With every file window closed, the hidden clipboard window is the top one.
  editor->Close();
  EXPECT_EQ(app.TopEditWindow(), app.ClipWindow);
}

TEST_F(IdeWindowsTest, ShowClipboardBringsItToTheFront) {
  TIdeApp& app = Start();
  Post(cmShowClipboard);
  RunWith({});
  EXPECT_TRUE(app.ClipWindow->GetState(sfVisible));
  EXPECT_EQ(DeskTop->Current, app.ClipWindow);
  // Closing it only hides it again.
  app.ClipWindow->Close();
  EXPECT_FALSE(app.ClipWindow->GetState(sfVisible));
  EXPECT_EQ(app.TopEditWindow(), EditWindows()[0]);
}

}  // namespace
