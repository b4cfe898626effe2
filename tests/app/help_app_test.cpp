/*
 * Runs the whole application on an in-memory terminal to test its help window, the search for the
 * help file and the shell command. The help tests write a small file into the work directory,
 * inject a first key and give RunWith a list of steps. A step reads the screen that the earlier
 * keys produced and then injects the keys for the next one, so the order of the steps is the
 * scenario. Findings go into locals and are mostly compared after RunWith has returned. The shell
 * tests replace the command processor by scripts instead.
 */
#include "app/help_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ide_commands.h"
#include "editor/asm_words.h"
#include "editor/edit_window.h"
#include "help/help_window.h"
#include "exec/exec_test_support.h"
#include "help/help_fixture.h"
#include "ide_app_fixture.h"
#include "platform/ui/desktop.h"

namespace {

using HelpAppTest = IdeAppTest;

// Topics chained by references: 10000 leads to 10407 and that one to 500. A reference holds the
// target, a start counted from 1 and a length, so 9 and 7 mark "Obcodes" in "Inhalt: Obcodes", and
// 10 and 3 mark "MOV" in "Obcodes: MOV". Changing a text means recounting them.
std::string HelpFile() {
  return HelpFileBytes({
      {2, TopicRecord({{1, "Hilfe zur Hilfe"}})},
      {500, TopicRecord({{1, "Thema MOV"}})},
      {10000, TopicRecord({{1, "Inhalt: Obcodes"}}, {{10407, 9, 7}})},
      {10407, TopicRecord({{1, "Obcodes: MOV"}}, {{500, 10, 3}})},
  });
}

// The first line of the open help window's text, empty while none shows.
std::string HelpLine(TProgram& app, const TMemoryTerminal& term) {
  // Searched among the application's own views, because the help window is not inserted in the
  // desktop.
  auto* w = dynamic_cast<THelpWindow*>(app.FirstThat([](TView* v) { return dynamic_cast<THelpWindow*>(v); }));
  if (!w) return {};
  // Row y + 1 skips the top of the frame. The offset counts bytes of the UTF-8 row, not columns,
  // so a frame character encoded in several bytes uses up part of the 4.
  std::string row = term.RowUtf8(w->Origin.y + 1).substr(w->Origin.x + 4);
  // The text ends at the first double blank, so the topic lines used in these tests must not
  // contain one.
  return row.substr(0, row.find("  "));
}

// Topics at the contexts the help text gives some words.
uint16_t TopicOf(const char* word) { return FindAsmWord(word)->HelpContext; }

// The contexts come from the word table, so the listed order holds only while AX, DB, 10000, 10407
// and MOV ascend in it; a change to the table can call for a new order here.
std::string WordHelpFile() {
  // In the order of the contexts, as the index needs them.
  return HelpFileBytes({
      {TopicOf("AX"), TopicRecord({{1, "Thema Register"}})},
      {TopicOf("DB"), TopicRecord({{1, "Thema Daten"}})},
      {10000, TopicRecord({{1, "Inhalt"}})},
      {10407, TopicRecord({{1, "Obcodes"}})},
      {TopicOf("MOV"), TopicRecord({{1, "Thema MOV"}})},
  });
}

TEST_F(HelpAppTest, WithoutHelpFileEveryRequestSaysSoAndWorkGoesOn) {
  THelpApp& app = Start();
  int messages = 0;
  Term.InjectKey(kbF1);
  RunWith({[&] {
             // Find gives X = -1 for text that is not on the screen, hence the tests for X >= 0.
             if (Term.Find("Hilfe-Datei nicht gefunden.").X >= 0) ++messages;
             // Enter closes the first box, and only then can Shift+F1 reach the application as a
             // new request.
             Term.InjectKey(kbEnter);
             Term.InjectKey(kbShiftF1);
           },
           [&] {
             if (Term.Find("Hilfe-Datei nicht gefunden.").X >= 0) ++messages;
             Term.InjectKey(kbEnter);
           }});
  EXPECT_EQ(messages, 2);
  EXPECT_FALSE(app.HelpActive);
  // Centred in the box.
  TMemoryTerminal::TCell c = Term.Find("Hilfe-Datei nicht gefunden.");
  EXPECT_EQ(c.X, -1) << "the box is gone";
}

// F1 has two meanings here: from the editor it opens the contents, topic 10000, and inside help it
// opens topic 2. Alt+C returns to the contents and Alt+B to the topic shown before. After Esc,
// Shift+F1 opens 10407 directly, and Enter follows its reference to 500.
TEST_F(HelpAppTest, HelpKeysTurnTheOpenWindowToTheirTopics) {
  Work.Write("VARNO.HLP", HelpFile());
  THelpApp& app = Start();
  std::vector<std::string> seen;
  bool helpStatusLine = false, active = false;
  auto look = [&] { seen.push_back(HelpLine(app, Term)); };
  Term.InjectKey(kbF1);
  RunWith({[&] {
             look();
             // Read while the contents topic is open, so "Hilfe zur Hilfe" in the last of the 25
             // rows comes from the status line and not from the topic of that name.
             helpStatusLine = Term.RowUtf8(24).find("Hilfe zur Hilfe") != std::string::npos;
             active = app.HelpActive;
             Term.InjectKeys({kbEnter});  // follows "Obcodes"
           },
           [&] {
             look();
             Term.InjectKey(kbF1);
           },
           [&] {
             look();
             Term.InjectKey(kbAltC);
           },
           [&] {
             look();
             Term.InjectKey(kbAltB);
           },
           [&] {
             look();
             Term.InjectKey(kbEsc);
           },
           [&] {
             // The window is closed by now, so this look records the empty string in the expected
             // list.
             look();
             Term.InjectKey(kbShiftF1);
           },
           [&] {
             look();
             Term.InjectKey(kbEnter);
           },
           [&] {
             look();
             Term.InjectKey(kbEsc);
           }});
  EXPECT_TRUE(helpStatusLine);
  EXPECT_TRUE(active);
  EXPECT_FALSE(app.HelpActive);
  EXPECT_EQ(seen, (std::vector<std::string>{"Inhalt: Obcodes", "Obcodes: MOV", "Hilfe zur Hilfe", "Inhalt: Obcodes",
                                            "Hilfe zur Hilfe", "", "Obcodes: MOV", "Thema MOV"}));
}

TEST_F(HelpAppTest, HelpWindowDrawsInItsOwnColoursForEachPaletteSetting) {
  Work.Write("VARNO.HLP", HelpFile());
  struct {
    int Setting;
    uint8_t Frame, Text, Selected;
  } const cases[] = {{apColor, 0x3F, 0x30, 0x1E}, {apMonochrome, 0x0F, 0x07, 0x70}, {apBlackWhite, 0x0F, 0x07, 0x70}};
  Start();
  for (const auto& c : cases) {
    // Set before F1, so that the window is opened and drawn under this setting.
    TProgram::AppPalette = c.Setting;
    uint8_t frame = 0, text = 0, selected = 0;
    Term.InjectKey(kbF1);
    RunWith({[&] {
      TMemoryTerminal::TCell title = Term.Find("Inhalt: Obcodes");  // "Obcodes" is the reference
      frame = Term.Attr(0, title.Y);  // the left edge of the frame
      text = Term.Attr(title.X, title.Y);
      // "Inhalt: " is 8 cells long, so this is the first cell of the reference, which is selected
      // as soon as the topic opens.
      selected = Term.Attr(title.X + 8, title.Y);
      Term.InjectKey(kbEsc);
    }});
    EXPECT_EQ(frame, c.Frame) << c.Setting;
    EXPECT_EQ(text, c.Text) << c.Setting;
    EXPECT_EQ(selected, c.Selected) << c.Setting;
  }
  // The palette setting is static and outlives this test's application. The checks above are
  // EXPECTs, which do not leave the test, so this line is reached even after a mismatch.
  TProgram::AppPalette = apColor;
}

// Zoomed, sized or dragged by keys or mouse, the help window leaves the
// menu line and the status line with the help keys in sight.
TEST_F(HelpAppTest, HelpWindowLeavesTheMenuLineAndTheStatusLineUncovered) {
  Work.Write("VARNO.HLP", HelpFile());
  THelpApp& app = Start();
  std::vector<TRect> seen;
  // Grows by one whenever the menu line or the status line lacks its text, so 0 at the end means
  // both showed at every look.
  int covered = 0;
  auto look = [&] {
    if (auto* w = dynamic_cast<THelpWindow*>(app.FirstThat([](TView* v) { return dynamic_cast<THelpWindow*>(v); })))
      seen.push_back(w->GetBounds());
    covered += Term.RowUtf8(0).find("Datei") == std::string::npos;
    covered += Term.RowUtf8(24).find("Alt+B Zurück") == std::string::npos;
  };
  Term.InjectKey(kbF1);
  RunWith({[&] {
             look();
             Term.InjectKey(kbF5);
           },
           [&] {
             look();
             Term.InjectKey(kbF5);
           },
           [&] {
             look();
             Term.InjectKeys({kbCtrlF5, kbUp, kbUp, kbUp, kbUp, kbEnter});
           },
           [&] {
             look();
             Term.InjectKeys({kbCtrlF5, kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbEnter});
           },
           [&] {
             look();
             // The title line taken with the mouse up to the menu line.
             Term.InjectMouse(10, 4, mbLeftButton);
             // The press hits the title because the step before left the window's top at row 4.
             // The drag then aims at row 0, and the event without a button ends it.
             Term.InjectMouse(10, 2, mbLeftButton);
             Term.InjectMouse(10, 0, mbLeftButton);
             Term.InjectMouse(10, 0, 0);
           },
           [&] {
             look();
             Term.InjectKey(kbEsc);
           }});
  // Right and bottom are exclusive, so a full zoom fills rows 1 to 23. Four steps up from row 2
  // would end at -2 but stop at 1; eight steps down from there would end at 9 but stop at 4, where
  // the 20 rows reach the status line. The mouse drag stops at row 1 again.
  EXPECT_EQ(seen, (std::vector<TRect>{TRect(0, 2, 80, 22), TRect(0, 1, 80, 24), TRect(0, 2, 80, 22),
                                      TRect(0, 1, 80, 21), TRect(0, 4, 80, 24), TRect(0, 1, 80, 21)}));
  EXPECT_EQ(covered, 0);
}

// Ctrl+F1: help on the word at the caret of the focused edit window.
TEST_F(HelpAppTest, CtrlF1ShowsTheTopicOfTheWordUnderOrJustBeforeTheCaret) {
  Work.Write("VARNO.HLP", WordHelpFile());
  //                      0123456789012345678901234
  Work.Write("HELLO.ASM", "start: MOV ax, 5\r\nmsg db 'x'\r\n");
  Start({"HELLO.ASM"});
  TFileEditor& editor = *static_cast<TEditWindow*>(DeskTop->Current)->Editor;
  // Carets are offsets into the file, and a line end counts as two: \r\n takes 16 and 17, so "msg"
  // starts at 18, "db" at 22, and 24 is the blank just behind it. Offset 26 is the x between the
  // quotes.
  const struct {
    uint16_t Caret;
    const char* Topic;
  } cases[] = {
      {7, "Thema MOV"},  {9, "Thema MOV"},  {10, "Thema MOV"},  // in the word and just behind it
      {12, "Thema Register"}, {24, "Thema Daten"},
      {2, "Obcodes"},   // a label
      {15, "Obcodes"},  // a number
      {26, "Obcodes"},  // a string's text is no word of the help
  };
  std::vector<std::string> seen;
  for (const auto& c : cases) {
    editor.SetSelection(c.Caret, c.Caret, false);
    Term.InjectKey(kbCtrlF1);
    RunWith({[&] {
      seen.push_back(HelpLine(*App, Term));
      // Closes help again, so that the next round starts from the edit window with a new caret.
      Term.InjectKey(kbEsc);
    }});
  }
  std::vector<std::string> expected;
  for (const auto& c : cases) expected.push_back(c.Topic);
  EXPECT_EQ(seen, expected);
}

// The caret is still at the start of the file, on "mov". Its lower case shows that the word is
// found whatever its case, and that the editor's word counts even while help is in front.
TEST_F(HelpAppTest, InTheHelpWindowCtrlF1TurnsItToTheWordsTopic) {
  Work.Write("VARNO.HLP", WordHelpFile());
  Work.Write("HELLO.ASM", "mov ax, 5\r\n");
  Start({"HELLO.ASM"});
  std::vector<std::string> seen;
  Term.InjectKey(kbF1);
  RunWith({[&] {
             seen.push_back(HelpLine(*App, Term));
             Term.InjectKey(kbCtrlF1);
           },
           [&] {
             seen.push_back(HelpLine(*App, Term));
             Term.InjectKey(kbEsc);
           }});
  EXPECT_EQ(seen, (std::vector<std::string>{"Inhalt", "Thema MOV"}));
}

class SmallScreenHelpTest : public HelpAppTest {
 protected:
  // Runs before the test calls Start, so the application meets the 60 x 18 screen from the
  // beginning and not through a resize.
  SmallScreenHelpTest() { Term.ResizeWhileAway(60, 18); }
};

TEST_F(SmallScreenHelpTest, HelpWindowKeepsToTheDesktopOnASmallScreen) {
  Work.Write("VARNO.HLP", HelpFile());
  THelpApp& app = Start();
  TRect bounds;
  std::string status, line;
  Term.InjectKey(kbF1);
  RunWith({[&] {
    line = HelpLine(app, Term);
    if (auto* w = dynamic_cast<THelpWindow*>(app.FirstThat([](TView* v) { return dynamic_cast<THelpWindow*>(v); })))
      bounds = w->GetBounds();
    status = Term.RowUtf8(17);
    Term.InjectKey(kbEsc);
  }});
  // Rows 1 to 16 lie between the menu line at 0 and the status line at 17; the usual 20 rows would
  // not fit.
  EXPECT_EQ(bounds, TRect(0, 1, 60, 17));
  EXPECT_NE(status.find("Hilfe zur Hilfe"), std::string::npos) << status;
  EXPECT_EQ(line, "Inhalt: Obcodes");
}

TEST_F(HelpAppTest, F1InAnOpenMenuOpensHelpOverTheMenuBox) {
  Work.Write("VARNO.HLP", HelpFile());
  THelpApp& app = Start();
  std::string line;
  // Both start with the value that fails the checks, so a step that never runs cannot pass
  // unnoticed.
  bool boxShows = true, boxBack = false;
  Term.InjectKey(kbAltD);
  RunWith({[&] { Term.InjectKey(kbF1); },
           [&] {
             line = HelpLine(app, Term);
             boxShows = Term.Find("Speichern als...").X >= 0;
             Term.InjectKey(kbEsc);
           },
           [&] {
             boxBack = Term.Find("Speichern als...").X >= 0;
             Term.InjectKey(kbEsc);
           }});
  EXPECT_EQ(line, "Inhalt: Obcodes");
  EXPECT_FALSE(boxShows) << "the menu box lies under the help window";
  EXPECT_TRUE(boxBack) << "help closed, the menu goes on";
}

TEST_F(HelpAppTest, HelpKeysInsideADialogOpenHelpOverIt) {
  Work.Write("VARNO.HLP", HelpFile());
  THelpApp& app = Start();
  const std::pair<TKeyCode, const char*> cases[] = {{kbF1, "Inhalt: Obcodes"}, {kbShiftF1, "Obcodes: MOV"}};
  for (const auto& c : cases) {
    const TKeyCode key = c.first;
    std::string line;
    bool dialogBelow = false;
    // F3 brings up the file dialog, and the help key in the first step is then pressed inside it.
    Term.InjectKey(kbF3);
    RunWith({[&] { Term.InjectKey(key); },
             [&] {
               line = HelpLine(app, Term);
               Term.InjectKey(kbEsc);
             },
             [&] {
               dialogBelow = Term.Find("Datei öffnen").X >= 0;
               // Closes the dialog too, so the second key starts without one left open.
               Term.InjectKey(kbEsc);
             }});
    EXPECT_EQ(line, c.second);
    EXPECT_TRUE(dialogBelow) << "help closed, the dialog goes on";
  }
}

TEST_F(HelpAppTest, RequestWhileHelpIsOpenChangesTheTopicOfThatWindow) {
  Work.Write("VARNO.HLP", HelpFile());
  THelpApp& app = Start();
  int windows = 0;
  std::string line;
  Term.InjectKey(kbF1);
  RunWith({[&] {
             app.ShowHelp(500);  // returns at once: the open window takes it
             Term.InjectKey(kbNoKey);
           },
           [&] {
             line = HelpLine(app, Term);
             // ForEach visits only the application's direct views. Edit windows belong to the
             // desktop and are not counted, so 1 means that no second help window was opened.
             app.ForEach([&](TView* v) { windows += dynamic_cast<TWindow*>(v) != nullptr; });
             Term.InjectKey(kbEsc);
           }});
  EXPECT_EQ(line, "Thema MOV");
  EXPECT_EQ(windows, 1);
}

// The two outcomes exclude each other: bytes without the signature act as a file without topics
// and give the no-help text, while a file that starts properly but is cut further in gives the
// message.
TEST_F(HelpAppTest, DamagedHelpFilesGiveTheMessageOrTheNoHelpTopic) {
  const std::string good = HelpFile();
  struct {
    const char* Name;
    std::string Bytes;
    bool Message;
  } const cases[] = {
      {"empty", "", false},
      {"no signature", "kein Hilfetext", false},
      {"cut inside the index", good.substr(0, good.size() - 3), true},
      {"index offset past the end", good.substr(0, 8) + "\xff\xff\x00\x00" + good.substr(12), true},
      {"cut inside the topics", good.substr(0, 30) + good.substr(good.size() - 30), true},
  };
  // Started once, before the first file is written. The loop then replaces the file for each case,
  // so the test depends on help reading it anew at every request.
  THelpApp& app = Start();
  for (const auto& c : cases) {
    Work.Write("VARNO.HLP", c.Bytes);
    bool message = false, noHelp = false;
    Term.InjectKey(kbF1);
    RunWith({[&] {
      message = Term.Find("Hilfe-Datei nicht gefunden.").X >= 0;
      noHelp = Term.Find("Keine Hilfe verfügbar.").X >= 0;
      // Esc closes whichever came up, the message box or the help window.
      Term.InjectKey(kbEsc);
    }});
    EXPECT_EQ(message, c.Message) << c.Name;
    EXPECT_EQ(noHelp, !c.Message) << c.Name;
    EXPECT_FALSE(app.HelpActive) << c.Name;
  }
}

TEST(HelpFileLookup, CurrentDirectoryFirstThenBesideTheProgram) {
  TTempDir cwd, exe;
  // The file name is given without a directory, so the current directory decides where the first
  // search looks.
  TChangeDir in(cwd.Path());
  // The separator is added by hand because the lookup is given a directory that already ends in
  // one.
  const std::string exeDir = exe.Path() + "/";
  EXPECT_EQ(LocateHelpFile("VARNO.HLP", exeDir), "");
  exe.Write("VARNO.HLP", "x");
  EXPECT_EQ(LocateHelpFile("VARNO.HLP", exeDir), exe / "VARNO.HLP");
  cwd.Write("varno.hlp", "x");
  // The result carries the spelling found on disk, not the one asked for, and stays relative to
  // the current directory.
  EXPECT_EQ(LocateHelpFile("VARNO.HLP", exeDir), "varno.hlp") << "in any case, before the program's";
  std::filesystem::remove(cwd / "varno.hlp");
  std::filesystem::create_directory(cwd / "VARNO.HLP");
  EXPECT_EQ(LocateHelpFile("VARNO.HLP", exeDir), exe / "VARNO.HLP") << "a directory is no help file";
}

TEST(HelpFileLookup, ProgramDirectoryEndsInASeparator) {
  const std::string dir = GetExeDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"/usr/bin", "/usr/bin/"}, {"/usr/bin/", "/usr/bin/"}, {"TOOLS\\", "TOOLS\\"}, {"C:", "C:"},
      {"/", "/"},
  };
  // Only "/usr/bin" gains a separator. An empty name and one ending in a slash, a backslash or a
  // colon come back unchanged; adding one to "" would turn the current directory into the root.
  for (const auto& [in, out] : cases) EXPECT_EQ(AddBackslash(in), out) << in;
}

TEST_F(HelpAppTest, TerminalStateFoundAtTheStartIsPutBackAfterThePlatformStopped) {
  Start();
  // Makes the current size differ from the one at the start, so the checks below can tell which
  // was kept: 80 x 25 must come back, not 100 x 30.
  Term.InjectResize(100, 30);
  RunWith({});
  EXPECT_TRUE(Term.Restored.empty());
  // Destroying the application is what triggers the restoring; until then the list must be empty.
  App.reset();
  ASSERT_EQ(Term.Restored.size(), 1u);
  EXPECT_FALSE(Term.RestoredWhileActive) << "after the terminal was given back";
  EXPECT_EQ(Term.Restored[0].Columns, 80);
  EXPECT_EQ(Term.Restored[0].Rows, 25);
}

class ShellTest : public HelpAppTest {
 protected:
  // The runner keeps the command processor it found first, so every test
  // of this program writes its shell to the same place.
  void UseShell(const std::string& text) {
    // Static, so the directory and the script's path stay the same for all tests of the process
    // while the contents change.
    static const TTempDir shellDir;
    std::string script = shellDir.Write("shell", text);
    // The script is executed directly, so it needs the execute permission.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    Env.Set("COMSPEC", script);
    Env.Set("SHELL", script);
  }
  // Runs the shell command and reports whether the error box showed.
  bool ShellShowsError() {
    // Posted as a command event, so the shell starts from the event loop just as it would from the
    // menu.
    TEvent shell;
    shell.What = evCommand;
    shell.Message.Command = cmShell;
    App->PutEvent(shell);
    bool error = false;
    RunWith({[&] {
      error = Term.Find("Es ist ein Fehler aufgetreten, kann").X >= 0 && Term.Find("Dos nicht starten").X >= 0;
      Term.InjectKey(kbEnter);
    }});
    return error;
  }
  TEnvGuard Env;
};

TEST_F(ShellTest, ShellEndingWellGivesTheTerminalBackAndTakesItAgain) {
  UseShell("#!/bin/sh\nexit 0\n");
  Start();
  // Taken after Start, so that only the changes made by the shell run are compared.
  const int suspended = Term.SuspendCount, started = Term.StartCount;
  EXPECT_FALSE(ShellShowsError());
  EXPECT_EQ(Term.SuspendCount, suspended + 1);
  EXPECT_EQ(Term.StartCount, started) << "taken back by resuming, not started afresh";
  EXPECT_TRUE(Term.Active);
  EXPECT_NE(Term.RowUtf8(0).find("Datei"), std::string::npos) << "redrawn";
}

// However the shell ends, it ran; the box says it could not be started.
TEST_F(ShellTest, OnlyAShellThatCannotStartShowsTheMessage) {
  // The first two scripts do run, one ending with status 3 and one by a signal, and must stay
  // silent. The third names an interpreter that does not exist, so the system cannot execute it at
  // all.
  struct {
    const char* Script;
    bool Error;
  } const cases[] = {
      {"#!/bin/sh\nexit 3\n", false},  // the status of the last command before exit
      {"#!/bin/sh\nkill -QUIT $$\n", false},
      {"#!/kein/solcher/interpreter\n", true},
  };
  Start();
  for (const auto& c : cases) {
    UseShell(c.Script);
    EXPECT_EQ(ShellShowsError(), c.Error) << c.Script;
  }
}

}  // namespace
