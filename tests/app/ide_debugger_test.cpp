// The built-in debugger in the IDE: started from the Option menu on a
// NASM-built program with its listing, driven by its keys, its windows
// read back from the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "debugger/debug_window.h"
#include "debugger/debugger.h"
#include "debugger/debugger_commands.h"
#include "editor/asm_words.h"
#include "editor/edit_window.h"
#include "help/help_fixture.h"
#include "ide_app_fixture.h"
#include "platform/ui/desktop.h"
#include "support/nasm.h"

namespace {

// The tests look for this text to tell that a session is running; once the debugger has ended, row
// 24 shows the normal keys instead.
constexpr const char* kHint = " F7/F8 Schritt  F4 Cursor  ^F8 Halt  ^F9 Lauf  Shift+F7 zurück  ^F2/Esc Ende";

class IdeDebuggerTest : public IdeAppTest {
 protected:
  // STEPS.ASM built into the workspace with its listing, open in an edit
  // window, as after Alt+F9.
  TRecordingIdeApp& StartOnSteps() {
    // The copy lets a test edit, rebuild or strip the program without touching the source tree.
    // copy_file fails when the target exists, so this runs once per workspace.
    std::filesystem::copy_file(std::string(VARNO_SOURCE_DIR) + "/tests/debugger/dos/steps.asm", Work / "STEPS.ASM");
    Build();
    TRecordingIdeApp& app = Start({"STEPS.ASM"});
    // No build command ran inside the IDE here, so the program to debug is named by hand.
    app.ProgramName = Work / "STEPS.COM";
    return app;
  }
  // ASSERT_TRUE needs a function that returns void, which is why this is apart from StartOnSteps.
  // A failed assembly leaves just this function; the caller goes on and fails later.
  void Build() {
    ASSERT_TRUE(AssembleWithNasm(Work / "STEPS.ASM", Work / "STEPS.COM", {"-l", Work / "STEPS.LST"}));
  }
  // Option > Eingebauter Debugger, the parameter box's OK.
  void StartDebugger() { Term.InjectKeys({kbAltO, 'e', kbEnter}); }
  // Row 24 is the last of the terminal's 25 rows. The cut counts bytes, not columns, on both
  // sides, so the two-byte ü of the hint does no harm.
  std::string StatusRow() const { return Term.RowUtf8(24).substr(0, std::string(kHint).size()); }
  // Returns a copy, so a value taken in one step is not changed by later stepping. The debugger
  // must have been started, that is, the keys of StartDebugger already handled.
  const TRegisters Registers() const { return App->Debugger->Session().Machine().Registers(); }
  // The attribute of the source's text on the screen.
  uint8_t AttrOf(const std::string& text) const {
    // Find reports a missing text with a negative X; the result is then 0, so a comparison with a
    // palette entry other than 0 fails instead of reading outside the screen.
    TMemoryTerminal::TCell at = Term.Find(text);
    return at.X < 0 ? 0 : Term.Attr(at.X, at.Y);
  }
  uint8_t Palette(int entry) const { return App->GetPalette().Entry(entry); }
};

TEST_F(IdeDebuggerTest, StartsBesideTheSourceStepsAndEndsWithEscape) {
  StartOnSteps();
  // This just queues keys. They are handled inside RunWith, whose first step therefore already
  // sees the debugger's windows.
  StartDebugger();
  std::string started, stepped, ended;
  uint8_t executionLine = 0, changedAx = 0, unchangedBx = 0;
  RunWith({[&] {
             started = Term.TextUtf8();
             // The wide spacing is that of the source file, so the hit is in the edit window; the
             // code window writes the same instruction as "mov ax, 5".
             executionLine = AttrOf("start:  mov     ax, 5");
             Term.InjectKey(kbF7);
           },
           [&] {
             stepped = Term.TextUtf8();
             // The values, clear of the source window's shadow.
             changedAx = AttrOf("0005  SI");
             // The label of the next column is part of the search text because 0000 alone would
             // match other registers. F7 ran "mov ax, 5", so AX went from 0000 to 0005 and BX
             // stayed.
             unchangedBx = AttrOf("0000  DI");
             Term.InjectKey(kbEsc);
           },
           [&] { ended = Term.TextUtf8(); }});
  for (const char* title : {"CPU", "Code", "Speicher", "Stapel", "Programmbildschirm", "STEPS.ASM"})
    EXPECT_NE(started.find(title), std::string::npos) << title << "\n" << started;
  EXPECT_NE(started.find(kHint), std::string::npos) << started;
  EXPECT_EQ(executionLine, Palette(kEditWindowMarkColors));
  EXPECT_NE(started.find("►"), std::string::npos);
  EXPECT_NE(stepped.find("AX 0005"), std::string::npos) << stepped;
  // Entry kDebugWindowColors + 1 marks a value changed by the last step, the entry before it one
  // that stayed the same.
  EXPECT_EQ(changedAx, Palette(kDebugWindowColors + 1));
  EXPECT_EQ(unchangedBx, Palette(kDebugWindowColors));
  // Ended, the windows keep the state and say why; the status line is the
  // normal one again.
  EXPECT_NE(ended.find("AX 0005"), std::string::npos);
  EXPECT_NE(ended.find("Debugger beendet"), std::string::npos) << ended;
  EXPECT_NE(Term.RowUtf8(24).find("F1 Hilfe  Alt+X Exit"), std::string::npos) << Term.RowUtf8(24);
  // Ending a session keeps the Debugger object, which is why it can still be asked here and its
  // windows still show the last state.
  EXPECT_FALSE(App->Debugger->Active());
}

TEST_F(IdeDebuggerTest, TheLineMarksShowInEveryPalette) {
  TRecordingIdeApp& app = StartOnSteps();
  StartDebugger();
  struct {
    int Setting;
    uint8_t Normal = 0, Selected = 0, Execution = 0, Breakpoint = 0;
  } seen[3] = {{apColor}, {apBlackWhite}, {apMonochrome}};
  // The caret starts on the execution line, so one Down puts it on "mov cx, 3" and the two marks
  // lie on different lines.
  RunWith({[&] {
    // A breakpoint on the line after the next instruction, the caret there.
    Term.InjectKeys({kbDown, kbCtrlF8});
  },
           [&] {
             // Changing the palette setting alone leaves the old attributes on the terminal.
             // Redrawing and flushing must come before AttrOf reads them back.
             for (auto& s : seen) {
               TProgram::AppPalette = s.Setting;
               app.DrawView();
               app.FlushScreen();
               TEditWindow* w = EditWindowOf(Work / "STEPS.ASM");
               s.Normal = static_cast<uint8_t>(w->Editor->GetColor(1));
               s.Selected = static_cast<uint8_t>(w->Editor->GetColor(2));
               s.Execution = AttrOf("start:  mov     ax, 5");
               s.Breakpoint = AttrOf("mov     cx, 3");
             }
             // AppPalette is static and outlives this application; without this line the tests
             // that follow would run in the monochrome palette.
             TProgram::AppPalette = apColor;
           }});
  // A mark that equals plain text, selected text or the other mark could not be told apart, so
  // each of these pairs must differ in all three palettes.
  for (const auto& s : seen) {
    EXPECT_NE(s.Execution, s.Normal) << s.Setting;
    EXPECT_NE(s.Execution, s.Selected) << s.Setting;
    EXPECT_NE(s.Breakpoint, s.Normal) << s.Setting;
    EXPECT_NE(s.Breakpoint, s.Selected) << s.Setting;
    EXPECT_NE(s.Execution, s.Breakpoint) << s.Setting;
  }
}

TEST_F(IdeDebuggerTest, BreakpointInALoopRunToALineAndTheProgramsEnd) {
  StartOnSteps();
  StartDebugger();
  std::vector<uint16_t> cx;
  std::string end, programScreen;
  // CX is the loop counter, so its value at a stop tells which pass the breakpoint caught.
  auto atBreakpoint = [&] { cx.push_back(Registers().CX()); };
  RunWith({[&] {
             // Line 6, "again:  add ax, cx", in the loop.
             Term.InjectKeys({kbDown, kbDown, kbCtrlF8, kbCtrlF9});
           },
           [&] {
             atBreakpoint();
             Term.InjectKey(kbCtrlF9);
           },
           [&] {
             atBreakpoint();
             // Cleared, the loop runs out; F4 to line 17, "cmp ax, 2".
             Term.InjectKey(kbCtrlF8);
             for (int i = 0; i < 11; ++i) Term.InjectKey(kbDown);
             Term.InjectKey(kbF4);
           },
           [&] {
             EXPECT_EQ(App->Debugger->Session().CurrentLine(), 17);
             Term.InjectKey(kbCtrlF9);
           },
           [&] {
             end = Term.TextUtf8();
             Term.InjectKey(kbAltF5);
           },
           [&] {
             // The program's screen on the whole terminal, until a key.
             programScreen = Term.RowUtf8(0);
             // The key is used up by leaving the program's screen. The next step finds the hint
             // again, so the debugger's own screen is back even though the program has ended.
             Term.InjectKey('x');
           },
           [&] { EXPECT_NE(Term.TextUtf8().find(kHint), std::string::npos); }});
  // The first stop comes before any pass is finished, with CX at 3; one pass later it is 2.
  // Clearing the breakpoint prevents a third entry.
  EXPECT_EQ(cx, (std::vector<uint16_t>{3, 2}));
  EXPECT_NE(end.find("Programm beendet mit Exitcode 7"), std::string::npos) << end;
  // rfind with start position 0 can match only at the very beginning, so this demands "!" in the
  // first column.
  EXPECT_EQ(programScreen.rfind("!", 0), 0u) << programScreen;
}

TEST_F(IdeDebuggerTest, ARunawayLoopEndsWithCtrlBackslashAndTheWayBackStays) {
  // This program replaces the one StartOnSteps would copy, so the test builds and starts by
  // itself. It has no exit: AX counts up until the run is broken off.
  Work.Write("STEPS.ASM", "        org     100h\r\nstart:  inc     ax\r\n        jmp     start\r\n");
  Build();
  Start({"STEPS.ASM"}).ProgramName = Work / "STEPS.COM";
  StartDebugger();
  std::string broken;
  uint16_t counted = 0;
  // Ctrl+\ comes while the run goes on in the idle time.
  RunWith({[&] { Term.InjectKeys({kbCtrlF9, kbCtrlBackslash}); },
           [&] {
             broken = Term.TextUtf8();
             counted = Registers().AX();
             // One Shift+F7 takes back the whole run, however many instructions it had: AX returns
             // from the counted value to the 0 it had before Ctrl+F9.
             Term.InjectKey(kbShiftF7);
           },
           [&] { EXPECT_EQ(Registers().AX(), 0); }});
  EXPECT_NE(broken.find("Programm mit Strg+\\ abgebrochen"), std::string::npos) << broken;
  EXPECT_GT(counted, 0);
}

TEST_F(IdeDebuggerTest, RegistersFlagsAndMemoryAreEditedInTheirWindows) {
  StartOnSteps();
  StartDebugger();
  std::string shown;
  // The click puts the cursor on the field that the next keys act on. A failed ASSERT_GE leaves
  // just this lambda, not the step that called it.
  auto click = [&](const char* text) {
    TMemoryTerminal::TCell at = Term.Find(text);
    ASSERT_GE(at.X, 0) << text;
    Term.Click(at.X, at.Y);
  };
  RunWith({[&] {
             click("AX 0000");
             Term.InjectKey(kbEnter);
           },
           [&] {
             EXPECT_NE(Term.TextUtf8().find("Register AX"), std::string::npos);
             Term.InjectText("1234");
             Term.InjectKey(kbEnter);
           },
           [&] {
             // A hex digit typed on a register starts its new value.
             click("BX 0000");
             Term.InjectText("ab");
             // The "a" already opened the box as the first digit, "b" followed, and Enter takes
             // the value as 00AB.
             Term.InjectKey(kbEnter);
           },
           [&] {
             click("Z0");
             Term.InjectKey(kbEnter);
           },
           [&] {
             Term.InjectText("1");
             Term.InjectKey(kbEnter);
           },
           [&] {
             // The first byte of the memory window, DS:0000.
             TMemoryTerminal::TCell row = Term.Find(":0000 CD 20");
             ASSERT_GE(row.X, 0) << Term.TextUtf8();
             // X + 5 is the column right behind the colon and the four offset digits, where the
             // first byte's field begins. The two digits 41 complete a byte, so no Enter follows.
             Term.Click(row.X + 5, row.Y);
             Term.InjectText("41");
           },
           [&] { shown = Term.TextUtf8(); }});
  TRegisters r = Registers();
  EXPECT_EQ(r.AX(), 0x1234);
  EXPECT_EQ(r.BX(), 0xAB);
  EXPECT_TRUE(r.Flag(kFlagZero));
  // The window shows DS:0000, so the same address is turned into a linear one to check that the
  // edit reached the machine's memory and not just the screen.
  EXPECT_EQ(App->Debugger->Session().Machine().Memory().Byte(Linear(r.DS, 0)), 0x41);
  for (const char* text : {"AX 1234", "BX 00AB", "Z1", ":0000 41 20"})
    EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
}

TEST_F(IdeDebuggerTest, ClosingTheCpuWindowEndsTheSession) {
  StartOnSteps();
  StartDebugger();
  RunWith({[&] {
             // Alt+F3 closes the window in front, so the click must bring the CPU window there
             // first.
             TMemoryTerminal::TCell at = Term.Find("AX 0000");
             Term.Click(at.X, at.Y);
             Term.InjectKey(kbAltF3);
           },
           [] {}});
  EXPECT_FALSE(App->Debugger->Active());
  EXPECT_EQ(Term.Find("AX 0000").X, -1);
  EXPECT_NE(Term.TextUtf8().find("Debugger beendet"), std::string::npos);
  EXPECT_NE(Term.RowUtf8(24).find("F1 Hilfe  Alt+X Exit"), std::string::npos);
}

TEST_F(IdeDebuggerTest, BreakpointsAreLostOnceWhenARebuildMovedTheirLines) {
  TRecordingIdeApp& app = StartOnSteps();
  StartDebugger();
  std::string notice;
  RunWith({[&] { Term.InjectKeys({kbDown, kbCtrlF8, kbEsc}); },
           [&] {
             // The same build again: the breakpoint stays. Then a line
             // added above it and the program built anew.
             StartDebugger();
           },
           [&] {
             EXPECT_EQ(app.Debugger->Session().Breakpoints().size(), 1u);
             // Esc ends the second session, and Ctrl+PgUp takes the caret to the top, so that the
             // new line moves every line below it down by one.
             Term.InjectKeys({kbEsc, kbCtrlPgUp});
             Term.InjectText("; neu");
             Term.InjectKey(kbEnter);
           },
           [&] {
             // Saving waits for this step because the typed line reaches the editor only when the
             // loop has handled the keys. The build then reads the file from disk.
             EditWindowOf(Work / "STEPS.ASM")->Editor->Save();
             // With the old listing gone, the one the debugger reads can come only from this
             // build.
             std::filesystem::remove(Work / "STEPS.LST");
             Build();
             StartDebugger();
           },
           [&] {
             notice = Term.TextUtf8();
             // The notice waits for a key, so the session is checked in the step after it.
             Term.InjectKey(kbEnter);
           },
           [&] {
             EXPECT_TRUE(app.Debugger->Active());
             EXPECT_TRUE(app.Debugger->Session().Breakpoints().empty());
           }});
  EXPECT_NE(notice.find("Die Haltepunkte sind gelöscht"), std::string::npos) << notice;
}

TEST_F(IdeDebuggerTest, WithoutAListingItSaysSoAndStepsTheCode) {
  StartOnSteps();
  std::filesystem::remove(Work / "STEPS.LST");
  StartDebugger();
  std::string notice;
  RunWith({[&] {
             notice = Term.TextUtf8();
             Term.InjectKeys({kbEnter, kbF7});
           },
           [] {}});
  EXPECT_NE(notice.find("Kein Listing gefunden"), std::string::npos) << notice;
  // A COM program starts at 100h and "mov ax, 5" takes three bytes, so a single step leads to
  // 103h.
  EXPECT_EQ(Registers().IP(), 0x103);
}

TEST_F(IdeDebuggerTest, F1InTheCodeWindowOpensTheTopicOfTheCursorsInstruction) {
  const uint16_t shl = FindAsmWord("SHL")->HelpContext, mov = FindAsmWord("MOV")->HelpContext;
  // The index is in the order of the context numbers.
  ASSERT_LT(hcDebugCpu, std::min(shl, mov));
  // The records must ascend by context number, but which of the two words has the smaller one is
  // not fixed. If it is SHL, the second record is titled SHL and the third MOV, otherwise the
  // reverse, so each title fits its number.
  Work.Write("VARNO.HLP",
             HelpFileBytes({{hcDebugCpu, TopicRecord({{1, "Das Fenster CPU"}})},
                            {std::min(shl, mov), TopicRecord({{1, std::string("Thema ") + (shl < mov ? "SHL" : "MOV")}})},
                            {std::max(shl, mov), TopicRecord({{1, std::string("Thema ") + (shl < mov ? "MOV" : "SHL")}})}}));
  StartOnSteps();
  StartDebugger();
  std::vector<std::string> help;
  // Esc closes the help window after its text is kept; otherwise the next keys would go to the
  // help instead of the debugger.
  auto look = [&] {
    help.push_back(Term.TextUtf8());
    Term.InjectKey(kbEsc);
  };
  RunWith({[&] {
             // The single spaces match the code window, not the source window with its columns.
             TMemoryTerminal::TCell at = Term.Find("mov ax, 5");
             Term.Click(at.X, at.Y);
             Term.InjectKey(kbF1);
           },
           look,
           [&] {
             // Ctrl+F1 as well, on "shl ax, 1" 16 instructions further down.
             for (int i = 0; i < 16; ++i) Term.InjectKey(kbDown);
             Term.InjectKey(kbCtrlF1);
           },
           look,
           [&] {
             // Elsewhere F1 is the help of the window.
             TMemoryTerminal::TCell at = Term.Find("0000  SI");
             Term.Click(at.X, at.Y);
             Term.InjectKey(kbF1);
           },
           look,
           [] {}});
  // An assertion, as the lines below index the vector and would read past its end if a step had
  // not run.
  ASSERT_EQ(help.size(), 3u);
  EXPECT_NE(help[0].find("Thema MOV"), std::string::npos) << help[0];
  EXPECT_NE(help[1].find("Thema SHL"), std::string::npos) << help[1];
  EXPECT_NE(help[2].find("Das Fenster CPU"), std::string::npos) << help[2];
}

}  // namespace
