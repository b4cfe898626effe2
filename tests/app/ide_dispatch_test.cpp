#include "app/ide_commands.h"
#include "app/ide_menus.h"
#include "editor/edit_window.h"
#include "editor/editor_commands.h"
#include "editor/file_editor.h"
#include "editor/search_options.h"
#include "gadgets/ascii_chart.h"
#include "gadgets/calculator.h"
#include "gadgets/hex_calculator.h"
#include "gadgets/prog_calculator.h"
#include "ide_app_fixture.h"
#include "platform/term/cp437.h"
#include "platform/ui/desktop.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_bar.h"
#include "support/env_guard.h"
#include "toolchain/line_viewer.h"
#include "toolchain/stand_in_tools.h"

namespace {

using IdeDispatchTest = IdeAppTest;

// Looks through the items one level below the menu bar, in all its menus, and returns the first
// with this command. Items in deeper submenus are not found. The menu bar must exist, so call it
// after Start; the result is null for an unknown command.
TMenuItem* OptionItem(uint16_t command) {
  for (TMenuItem* top = MenuBar->Menu->Items; top; top = top->Next)
    if (top->SubMenu)
      for (TMenuItem* p = top->SubMenu->Items; p; p = p->Next)
        if (p->Command == command) return p;
  return nullptr;
}

TEST_F(IdeDispatchTest, TogglesFlipTheirLabelAndFlagTogether) {
  TIdeApp& app = Start();
  EXPECT_EQ(app.DefaultMask, "*.*") << "from the configuration";
  EXPECT_EQ(OptionItem(cmToggleExtension)->Param, ".ASM") << "whatever the configuration says";

  // Before the menu was used there is no chosen item: nothing changes.
  app.ToggleMenuOption(cmToggleDevelop);
  EXPECT_TRUE(app.DevelopMode);

  struct {
    TKeyCode Hot;
    uint16_t Command;
  } const steps[] = {{'D', cmToggleDevelop}, {'D', cmToggleDevelop}, {'B', cmToggleBackup}};
  // Each round opens the Option menu anew, since choosing an item closes it. Develop is flipped
  // twice and ends on again, backup once and ends off.
  for (const auto& s : steps) Term.InjectKeys({kbAltO, static_cast<TKeyCode>(s.Hot)});
  std::vector<std::string> labels;
  std::vector<bool> develop;
  RunWith({});
  EXPECT_EQ(OptionItem(cmToggleDevelop)->Param, kToggleOn);
  EXPECT_TRUE(app.DevelopMode);
  EXPECT_EQ(OptionItem(cmToggleBackup)->Param, kToggleOff);
  EXPECT_FALSE(app.MakeBackup);

  // The extension toggle has no hot letter: reach it with the arrows.
  auto chooseExtension = [&] {
    // Home makes the count start at the first item wherever the menu last stood. The five Downs
    // depend on the order of the Option menu and change with it.
    Term.InjectKeys({kbAltO, kbHome});
    for (int i = 0; i < 5; ++i) Term.InjectKey(kbDown);
    Term.InjectKey(kbEnter);
  };
  chooseExtension();
  RunWith({});
  EXPECT_EQ(OptionItem(cmToggleExtension)->Param, kExtensionOff);
  // The mask was "*.*" from the configuration already, so the label is what proves this first
  // toggle; the mask shows its change at the second.
  EXPECT_EQ(app.DefaultMask, "*.*");
  chooseExtension();
  RunWith({});
  EXPECT_EQ(OptionItem(cmToggleExtension)->Param, kExtensionOn);
  // Switching on sets the fixed mask "*.ASM" and does not bring back the configured one.
  EXPECT_EQ(app.DefaultMask, "*.ASM");
}

// The mark of "BAK Datei erstellen" is what the editor does when it saves.
TEST_F(IdeDispatchTest, BackupToggleDecidesWhetherASaveKeepsTheOldFile) {
  // EditorOptions is global and outlives the application, so the value found here is put back at
  // the end for the tests that follow.
  const uint16_t options = EditorOptions;
  Work.Write("PROG.ASM", "old\r\n");
  TIdeApp& app = Start();
  app.OpenEditWindow(Work / "PROG.ASM");
  TEditWindow* w = app.TopEditWindow();
  ASSERT_NE(w, nullptr);
  // The toggle has to be handled by the loop before the save is sent. The save goes straight to
  // the editor as a message, without keys or menu.
  auto saveAfterToggle = [&](const char* text) {
    Term.InjectKeys({kbAltO, 'B'});
    RunWith({});
    w->Editor->InsertText(text, 1, false);
    Message(w->Editor, evCommand, cmSave, nullptr);
  };
  saveAfterToggle("a");
  EXPECT_EQ(OptionItem(cmToggleBackup)->Param, kToggleOff);
  EXPECT_FALSE(std::filesystem::exists(Work / "PROG.BAK"));
  saveAfterToggle("b");
  EXPECT_EQ(OptionItem(cmToggleBackup)->Param, kToggleOn);
  // The first save wrote "aold" and kept no old file. The second, with backup on again, moved that
  // state to PROG.BAK before writing the text with "b", so the backup holds "aold" and not "old".
  EXPECT_EQ(TTempDir::Read(Work / "PROG.BAK"), "aold\r\n");
  EditorOptions = options;
}

TEST_F(IdeDispatchTest, BuildAsksToSaveOnlyAFocusedModifiedEditWindow) {
  TIdeApp& app = Start();
  // An assembler that succeeds: no viewer takes the focus.
  WriteStandIn(Work, "tools/", "TASM.EXE", {"", "", 0});
  app.ToolDir = Work / "tools/";
  bool asked = false;
  Term.InjectKey(kbF9);
  RunWith({});
  // The start-up window is unmodified, so F9 goes on to the build without a dialog.
  EXPECT_EQ(Term.Find("Datei wurde verändert").X, -1) << "unmodified: no question";

  Term.InjectText("mov");
  Term.InjectKey(kbF9);
  RunWith({[&] {
    asked = Term.Find("Datei wurde verändert, soll vorher").X >= 0 &&
            Term.Find("gespeichert werden?").X >= 0;
    // Esc answers the question without saving but does not call off the build: the log below has a
    // second line.
    Term.InjectKey(kbEsc);
  }});
  EXPECT_TRUE(asked);
  EXPECT_TRUE(app.TopEditWindow()->Editor->Modified) << "no save after Esc";
  // The build went on both times.
  EXPECT_EQ(TTempDir::Read(Work / "calls.log"),
            "TASM.EXE[/a][/w0][/e][/l][/os][/zi][/t,,,;]\nTASM.EXE[/a][/w0][/e][/l][/os][/zi][/t,,,;]\n");

  // A window of another kind in front: no question.
  app.InsertWindow(new TWindow(TRect(10, 5, 40, 15), "Calculator", wnNoNumber));
  // The text is still modified from before, so if no question comes now, it is because of the
  // window in front.
  asked = false;
  Term.InjectKey(kbF9);
  RunWith({[&] {
    asked = Term.Find("Datei wurde verändert").X >= 0;
    Term.InjectKey(kbEsc);
  }});
  EXPECT_FALSE(asked);
}

TEST_F(IdeDispatchTest, BuildRunsAlsoWhenTheSaveFirstFails) {
  TIdeApp& app = Start();
  WriteStandIn(Work, "tools/", "TASM.EXE", {"", "", 0});
  app.ToolDir = Work / "tools/";
  Term.InjectText("mov");
  Term.InjectKey(kbF9);
  bool saveAs = false;
  // Ja on an untitled text asks for a name; Esc there: nothing is saved.
  RunWith({[&] { Term.InjectKey('J'); },
           [&] {
             saveAs = Term.Find(" Speichern als ").X >= 0;  // the dialog's title in its frame
             Term.InjectKey(kbEsc);
           }});
  EXPECT_TRUE(saveAs) << Term.TextUtf8();
  EXPECT_TRUE(app.TopEditWindow()->Editor->Modified);
  // One line in the log: the assembler ran once although nothing was saved.
  EXPECT_EQ(TTempDir::Read(Work / "calls.log"), "TASM.EXE[/a][/w0][/e][/l][/os][/zi][/t,,,;]\n");
}

TEST_F(IdeDispatchTest, ClosingAnUntitledModifiedWindowAsksAndCanBeCancelled) {
  TIdeApp& app = Start();
  TEditWindow* w = app.TopEditWindow();
  bool question = false, saveAs = false;
  Term.InjectText("nop");
  Term.InjectKey(kbAltF3);
  RunWith({[&] {
            question = Term.Find("Speichern unbenanntes Programm?").X >= 0;
            Term.InjectKey('J');  // Ja: the save-as dialog
          },
          [&] {
            saveAs = Term.Find(" Speichern als ").X >= 0;  // the dialog's title in its frame
            Term.InjectKey(kbEsc);  // cancelled there: the window stays
          }});
  EXPECT_TRUE(question);
  EXPECT_TRUE(saveAs) << Term.TextUtf8();
  // The same pointer as before shows that the window was kept, not closed and replaced by a new
  // one.
  EXPECT_EQ(app.TopEditWindow(), w);
  EXPECT_TRUE(w->Editor->Modified);

  Term.InjectKey(kbAltF3);
  RunWith({[&] { Term.InjectKey('N'); }});  // Nein: closed unsaved
  // With the untitled window gone, the clipboard window is the edit window that is left.
  EXPECT_EQ(app.TopEditWindow(), app.ClipWindow);
}

TEST_F(IdeDispatchTest, OpenCancelledChangesNothingAndANewNameOpensEmpty) {
  TIdeApp& app = Start();
  Term.InjectKey(kbF3);
  RunWith({[&] { Term.InjectKey(kbEsc); }});
  // A cancelled dialog must not leave a file name behind, as SourceFile is set only once a name is
  // accepted.
  EXPECT_TRUE(app.SourceFile.empty());

  Term.InjectKey(kbF3);
  RunWith({[&] {
    EXPECT_GE(Term.Find("Datei öffnen").X, 0) << Term.TextUtf8();
    // The terminal takes its input in code page 437, hence the conversion.
    Term.InjectText(ToCp437("NEU.ASM"));
    Term.InjectKey(kbEnter);
  }});
  // The typed name has no directory, so it is completed with the current one, which the fixture
  // has set to the workspace.
  EXPECT_EQ(app.SourceFile, Work / "NEU.ASM");
  ASSERT_NE(app.TopEditWindow(), nullptr);
  EXPECT_EQ(app.TopEditWindow()->GetTitle(80), Work / "NEU.ASM");
  EXPECT_EQ(app.TopEditWindow()->Number, 2);
}

TEST_F(IdeDispatchTest, GadgetsOpenFromTheSystemMenu) {
  Start();
  // The argument is a null pointer that just carries the type to count. Since dynamic_cast
  // decides, windows of derived classes count as well.
  auto count = [](auto* kind) {
    int n = 0;
    DeskTop->ForEach([&](TView* v) { n += dynamic_cast<decltype(kind)>(v) != nullptr; });
    return n;
  };
  // AfterTwo is the number of windows after choosing the gadget twice: three kinds open another
  // window each time, the programmer calculator keeps to one.
  struct {
    TKeyCode Hot;
    std::function<int()> Windows;
    const char* Title;
    int AfterTwo;
  } const gadgets[] = {
      {'D', [&] { return count(static_cast<TCalculator*>(nullptr)); }, "Calculator", 2},
      {'H', [&] { return count(static_cast<THexCalculator*>(nullptr)); }, "Hex Calculator", 2},
      {'A', [&] { return count(static_cast<TAsciiChart*>(nullptr)); }, "ASCII Chart", 2},
      {'P', [&] { return count(static_cast<TProgCalculator*>(nullptr)); }, "Programmer calculator", 1},
  };
  // The windows of earlier rounds stay open, so the count goes by type and the front window is
  // taken from the desktop's Current.
  for (const auto& gadget : gadgets) {
    Term.InjectKeys({kbAltSpace, gadget.Hot});
    RunWith({});
    EXPECT_EQ(gadget.Windows(), 1) << gadget.Title;
    EXPECT_EQ(static_cast<TWindow*>(DeskTop->Current)->Title, gadget.Title);
    EXPECT_EQ(static_cast<TWindow*>(DeskTop->Current)->Number, wnNoNumber);
    Term.InjectKeys({kbAltSpace, gadget.Hot});
    RunWith({});
    EXPECT_EQ(gadget.Windows(), gadget.AfterTwo) << gadget.Title;
  }
}

TEST_F(IdeDispatchTest, PrintSendsTheFrontFileAsItIsOnDisk) {
  TEnvGuard env;
  // Nothing creates this directory, so no print program can be found through PATH and the output
  // goes to the file named in VARNO_LPT1.
  env.Set("PATH", Work / "no-scheduler");
  env.Set("VARNO_LPT1", Work / "lpt1");
  const std::string text = "mov ax, 1\r\nret\r\n";
  Work.Write("HELLO.ASM", text);
  Start({"HELLO.ASM"});
  Term.InjectText("unsaved ");
  // Alt+D opens the file menu and four Downs lead to the print item; the count follows the order
  // of that menu.
  Term.InjectKeys({kbAltD, kbDown, kbDown, kbDown, kbDown, kbEnter});
  bool confirmed = false;
  RunWith({[&] {
    // Row gives one byte per column, so the position found is the screen column: the file name
    // must start at column 20 of row 9.
    confirmed = Term.Find("Datei-drucken").X >= 0 && Term.Row(9).find("HELLO.ASM") == 20;
    Term.InjectKey(kbEnter);
  }});
  EXPECT_TRUE(confirmed) << Term.TextUtf8();
  // "unsaved " was typed into the window but is missing here, so printing reads the file and not
  // the editor's text.
  EXPECT_EQ(TTempDir::Read(Work / "lpt1"), text) << "the disk's version, no save question";
  EXPECT_TRUE(App->TopEditWindow()->Editor->Modified);
}

TEST_F(IdeDispatchTest, LastErrorShowsTheErrorFileAndFollowsItsLines) {
  Work.Write("HELLO.ASM", "mov ax, 1\r\nmov bx, FOO\r\nret\r\n");
  TIdeApp& app = Start({"HELLO.ASM"});
  TEvent last;
  last.What = evCommand;
  last.Message.Command = cmLastError;
  bool missing = false;
  // The command is put into the queue directly, so the test does not depend on a menu position or
  // key. The same event is used again below.
  app.PutEvent(last);
  RunWith({[&] {
    missing = Term.Find("Cannot open file").X >= 0 && Term.Find("HELLO.ERR.").X >= 0;
    Term.InjectKey(kbEnter);
  }});
  EXPECT_TRUE(missing) << Term.TextUtf8();

  Work.Write("HELLO.ERR", "Assembling file:   HELLO.ASM\r\n**Error** HELLO.ASM(2) Undefined symbol: FOO\r\n");
  app.PutEvent(last);
  // Enter goes to the viewer that now has the focus, on the line it has selected, the one with the
  // error.
  RunWith({[&] { Term.InjectKey(kbEnter); }});
  // Enter on the error line brought the start-up window back, caret on line 2.
  TEditWindow* w = app.TopEditWindow();
  EXPECT_EQ(DeskTop->Current, w);
  EXPECT_EQ(w->Editor->FileName, Work / "HELLO.ASM");
  EXPECT_EQ(w->Editor->CaretPos.Y, 1);
  EXPECT_NE(DeskTop->FirstThat([](TView* v) { return dynamic_cast<TLineViewWindow*>(v) != nullptr; }), nullptr)
      << "the viewer stays open behind";
}

// Alt+F5 shows the terminal's normal screen until a key or a click, which
// goes no further; then the screen is the one before.
TEST_F(IdeDispatchTest, UserScreenLastsUntilAKeyOrAClickThatGoNoFurther) {
  Work.Write("HELLO.ASM", "ret\r\n");
  TIdeApp& app = Start({"HELLO.ASM"});
  RunWith({});
  // The empty run before this lets the application draw itself; otherwise there would be no
  // finished screen to compare with.
  const std::string before = Term.TextUtf8();
  std::vector<bool> shown;
  Term.InjectKey(kbAltF5);
  RunWith({[&] {
             shown.push_back(Term.NormalScreenShown);
             Term.InjectText("x");
           },
           [&] {
             shown.push_back(Term.NormalScreenShown);
             Term.InjectKey(kbAltF5);
           },
           [&] {
             shown.push_back(Term.NormalScreenShown);
             Term.Click(10, 5);
           },
           [&] { shown.push_back(Term.NormalScreenShown); }});
  // Alt+F5 shows the normal screen, "x" ends it, Alt+F5 shows it again and the click ends it,
  // which gives true, false, true, false.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(Term.TextUtf8(), before);
  // Had the "x" reached the editor, the text would be modified; had the click, the caret would
  // have left the first column.
  TEditor& e = *app.TopEditWindow()->Editor;
  EXPECT_FALSE(e.Modified);
  EXPECT_EQ(e.CaretPos.X, 0);
  EXPECT_EQ(e.CaretPos.Y, 0);
}

}  // namespace
