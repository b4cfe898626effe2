// The build loop as a user goes through it: F9 on a source with an error,
// the error box, the viewer, Enter on the error line, the fix, Alt+F9 to
// assemble and link, and the program run with its parameters; once with
// stand-in tools and once with the demo workspace's NASM adapters.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "e2e/demo_workspace.h"

namespace {

class Build : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TTmuxSession::Available()) GTEST_SKIP() << "tmux is not installed; terminal tests skipped";
  }
  // Without a display, as DOS programs then run windowless.
  void Start(const std::string& file) {
    S = std::make_unique<TTmuxSession>(
        "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(VARNO_PROGRAM) + " " + file, Work.Path());
    ASSERT_TRUE(S->WaitFor("INFO")) << S->ScreenText();
    S->Send("Enter");
    ASSERT_TRUE(S->WaitFor(Work / file)) << S->ScreenText();
  }
  void Script(const std::string& name, const std::string& text) {
    chmod(Work.Write(name, "#!/bin/sh\n" + text).c_str(), 0755);
  }
  // Waits for a box's text and closes it with Enter; the next box must
  // differ in the text waited for.
  void Box(const std::string& text) {
    ASSERT_TRUE(S->WaitFor(text)) << S->ScreenText();
    S->Send("Enter");
  }
  // F9 on the source: the error and the viewer on its first error line,
  // whose Enter puts the caret at the start of errorLine.
  void AssembleAndJump(const std::string& errorText, const std::string& errorLine) {
    S->Send("F9");
    Box("assembliert");
    ASSERT_TRUE(S->WaitFor("Fehler. Exitcode = 1")) << S->ScreenText();
    S->Send("Enter");
    ASSERT_TRUE(S->WaitFor("INFO.DPA")) << S->ScreenText();
    ASSERT_TRUE(S->WaitFor(errorText)) << S->ScreenText();
    S->Send("Enter");
    ASSERT_TRUE(S->WaitFor(" " + errorLine + ":1 ")) << S->ScreenText();
  }
  // Alt+F9 with the modified source: save, assemble, link.
  // "Programm starten" from the menu, with these parameters.
  void RunProgram(const std::string& params) {
    S->Send("M-o");
    ASSERT_TRUE(S->WaitFor("Programm starten")) << S->ScreenText();
    S->Send("p");
    ASSERT_TRUE(S->WaitFor("Parametereingabe")) << S->ScreenText();
    S->Type(params);
    S->Send("Enter");
  }

  // Alt+F5 shows the terminal's normal screen with what the program wrote
  // and nothing of VARNO's; a key (which goes no further) gives VARNO's
  // screen back as it was.
  void ShowUserScreen(const std::string& programOutput) {
    auto withoutClock = [](std::vector<std::string> rows) {
      rows.at(0).resize(std::min<size_t>(rows.at(0).size(), 60));
      return rows;
    };
    std::vector<std::string> before = withoutClock(S->Screen());
    S->Send("M-F5");
    ASSERT_TRUE(S->WaitFor(programOutput)) << S->ScreenText();
    EXPECT_EQ(S->Format("#{alternate_on}"), "0");
    EXPECT_EQ(S->ScreenText().find("Alt-F9 Make"), std::string::npos) << S->ScreenText();
    S->Send("x");
    ASSERT_TRUE(TTmuxSession::WaitUntil([&] { return withoutClock(S->Screen()) == before; },
                                        std::chrono::seconds(5)))
        << S->ScreenText();
    EXPECT_EQ(S->Format("#{alternate_on}"), "1");
  }

  void SaveAndMake() {
    S->Send("M-F9");
    ASSERT_TRUE(S->WaitFor("gespeichert werden?")) << S->ScreenText();
    S->Send("j");
    Box("assembliert");
    Box("Erfolgreich assembliert.");
    Box("wird gelinkt");
    Box("Link erfolgreich");
    ASSERT_TRUE(TTmuxSession::WaitUntil(
        [&] { return S->ScreenText().find("Link erfolgreich") == std::string::npos; }, std::chrono::seconds(5)))
        << S->ScreenText();
  }

  TTempDir Work;
  std::unique_ptr<TTmuxSession> S;
};

TEST_F(Build, ErrorJumpFixMakeAndRunWithStandInTools) {
  Work.Write("VARNO.CFG", "BP-PFAD: ./tools/\r\n");
  Work.Write("HELLO.ASM", "; erste Zeile\r\n        mov ax, FEHLER\r\n        ret\r\n");
  // The assembler fails while the source holds FEHLER; the linker makes a
  // "program" that logs its arguments.
  Script("tools/TASM.EXE",
         "src=\"${*##*/t}\"; src=\"${src%%,*}\"\n"
         "if grep -q FEHLER \"$src\"; then echo \"**Error** $src(2) Undefined symbol: FEHLER\"; exit 1; fi\n"
         "echo \"assembled $src\"\n");
  Script("tools/TLINK.EXE",
         "obj=\"${*##* }\"; obj=\"${obj%%,*}\"\n"
         "printf '#!/bin/sh\\nstty -a > stty.log\\nprintf \"%%s|\" \"$@\" > ran.log\\necho Programmausgabe\\n' > \"${obj%.OBJ}.COM\"\n"
         "chmod +x \"${obj%.OBJ}.COM\"; echo linked\n");
  Start("HELLO.ASM");
  AssembleAndJump("**Error** HELLO.ASM(2) Undefined symbol: FEHLER", "2");

  // Fix: the caret is at the start of line 2; delete the line.
  S->Send("C-y");
  ASSERT_TRUE(TTmuxSession::WaitUntil(
      [&] { return S->ScreenText().find("FEHLER") == std::string::npos; }, std::chrono::seconds(5)))
      << S->ScreenText();
  SaveAndMake();
  // Only the linker's own output, no byte of the screen.
  EXPECT_EQ(TTempDir::Read(Work / "INFO.DPA"), "linked\n");

  ASSERT_NO_FATAL_FAILURE(RunProgram("eins -vg"));
  ASSERT_TRUE(TTmuxSession::WaitUntil([&] { return std::filesystem::exists(Work / "ran.log"); },
                                      std::chrono::seconds(10)));
  EXPECT_EQ(TTempDir::Read(Work / "ran.log"), "eins|-vg|" + (Work / "HELLO.COM") + "|");
  // The program had the terminal in the user's modes, not the IDE's raw ones.
  std::string modes = TTempDir::Read(Work / "stty.log");
  EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
  EXPECT_EQ(modes.find("-icanon"), std::string::npos) << modes;
  EXPECT_EQ(modes.find("-echo "), std::string::npos) << modes;
  // The screen comes back whole: menu bar, window, status line, no output
  // of the program left on it.
  ASSERT_TRUE(S->WaitFor("Alt-F9 Make")) << S->ScreenText();
  ASSERT_TRUE(S->WaitFor(Work / "HELLO.ASM")) << S->ScreenText();
  EXPECT_NE(S->ScreenText().find("Datei  Edit"), std::string::npos) << S->ScreenText();
  EXPECT_EQ(S->ScreenText().find("Programmausgabe"), std::string::npos) << S->ScreenText();
  EXPECT_EQ(S->Format("#{alternate_on}"), "1");
  ASSERT_NO_FATAL_FAILURE(ShowUserScreen("Programmausgabe"));
  S->Send("M-x");
  EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
}

TEST_F(Build, WithoutACaptureTheToolsOutputIsPaintedOver) {
  Work.Write("VARNO.CFG", "BP-PFAD: ./tools/\r\n");
  Work.Write("HELLO.ASM", "ret\r\n");
  std::filesystem::create_directory(Work / "INFO.DPA");  // cannot be created
  Script("tools/TASM.EXE", "echo STRAY-OUT; echo STRAY-ERR >&2; exit 1\n");
  Start("HELLO.ASM");
  S->Send("F9");
  Box("assembliert");
  Box("Fehler. Exitcode = 1");
  Box("Cannot open file INFO.DPA.");
  ASSERT_TRUE(TTmuxSession::WaitUntil(
      [&] { return S->ScreenText().find("Cannot open") == std::string::npos; }, std::chrono::seconds(5)));
  std::string screen = S->ScreenText();
  EXPECT_EQ(screen.find("STRAY"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Alt-F9 Make"), std::string::npos) << screen;
  EXPECT_NE(screen.find("ret"), std::string::npos) << screen;
  S->Send("M-x");
  EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
}

// A tool that never ends while the screen is kept and its output
// captured: Ctrl+C ends it (and what it started) and VARNO reports the
// break; afterwards Ctrl+C is a key again.
TEST_F(Build, CtrlCStopsAToolThatHangs) {
  Work.Write("VARNO.CFG", "BP-PFAD: ./tools/\r\n");
  Work.Write("HELLO.ASM", "ret\r\n");
  Script("tools/TASM.EXE", "echo started > started.log\nsleep 600\necho after > after.log\n");
  Start("HELLO.ASM");
  S->Send("F9");
  Box("assembliert");
  ASSERT_TRUE(TTmuxSession::WaitUntil([&] { return std::filesystem::exists(Work / "started.log"); },
                                      std::chrono::seconds(10)));
  // While it runs the status line says so, and the box that announced the
  // run has gone.
  ASSERT_TRUE(S->WaitFor("Werkzeug läuft")) << S->ScreenText();
  EXPECT_EQ(S->Screen().at(24), " Werkzeug läuft ... Strg+C bricht ab") << S->ScreenText();
  EXPECT_EQ(S->ScreenText().find("wird assembliert"), std::string::npos) << S->ScreenText();
  S->Send("C-c");
  Box("Fehler. Exitcode = 256");
  ASSERT_TRUE(S->WaitFor("INFO.DPA")) << S->ScreenText();
  EXPECT_FALSE(std::filesystem::exists(Work / "after.log"));
  S->Send("M-F3");
  ASSERT_TRUE(S->WaitFor(Work / "HELLO.ASM")) << S->ScreenText();
  S->Send("C-c");
  S->Type("weiter");
  ASSERT_TRUE(S->WaitFor("weiter")) << S->ScreenText();
  EXPECT_NE(S->ScreenText().find("Alt-F9 Make"), std::string::npos) << S->ScreenText();
  S->Send("M-x");
  ASSERT_TRUE(S->WaitFor("speichern?")) << S->ScreenText();
  S->Send("n");
  EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
}

TEST_F(Build, DemoWorkspaceBuildsWithTheNasmAdapters) {
  if (std::system("command -v nasm >/dev/null 2>&1") != 0) GTEST_SKIP() << "nasm is not installed";
  CopyDemoWorkspace(Work.Path());
  Start("FEHLER.ASM");
  AssembleAndJump("FEHLER.ASM:7: error: symbol `ausgabe' not defined", "7");
  // Fix: replace the line the caret is on.
  S->Send("C-y");
  S->Type("        mov     dx, meldung");
  S->Send("Enter");
  SaveAndMake();
  EXPECT_EQ(TTempDir::Read(Work / "INFO.DPA"), "TLINK-Adapter: FEHLER.OBJ -> FEHLER.COM\n");
  std::string program = TTempDir::Read(Work / "FEHLER.COM");
  EXPECT_NE(program.find("Gefunden und behoben!"), std::string::npos);
  EXPECT_EQ(static_cast<unsigned char>(program[0]), 0xB4);  // mov ah, imm8: a flat DOS program
  // The listing the default /l asks for, under TASM's name, for the debugger.
  std::string listing = TTempDir::Read(Work / "FEHLER.LST");
  EXPECT_NE(listing.find("mov     dx, meldung"), std::string::npos) << listing;
  S->Send("M-x");
  EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
}

// As the real TASM, the demo's adapter writes the object into the current
// directory, where the link looks for it, wherever the source lies.
TEST_F(Build, DemoAdaptersLinkASourceOutsideTheCurrentDirectory) {
  if (std::system("command -v nasm >/dev/null 2>&1") != 0) GTEST_SKIP() << "nasm is not installed";
  CopyDemoWorkspace(Work.Path());
  std::filesystem::create_directory(Work / "kurs");
  std::filesystem::copy_file(Work / "HELLO.ASM", Work / "kurs/HALLO.ASM");
  S = StartPastInfo(VARNO_PROGRAM, Work.Path(), "Untitled");
  ASSERT_NO_FATAL_FAILURE(OpenThroughDialog(*S, "kurs/HALLO.ASM", Work / "kurs/HALLO.ASM"));
  S->Send("M-F9");
  Box("assembliert");
  Box("Erfolgreich assembliert.");
  Box("wird gelinkt");
  Box("Link erfolgreich");
  EXPECT_TRUE(std::filesystem::exists(Work / "HALLO.COM"));
  EXPECT_FALSE(std::filesystem::exists(Work / "kurs/HALLO.OBJ"));
  // The program to run is the one the link just wrote.
  ASSERT_TRUE(TTmuxSession::WaitUntil(
      [&] { return S->ScreenText().find("Link erfolgreich") == std::string::npos; }, std::chrono::seconds(5)));
  S->Send("C-F9");
  Box("Parametereingabe");
  ASSERT_TRUE(S->WaitFor("Programm beendet mit Exitcode 0.")) << S->ScreenText();
  EXPECT_EQ(S->Screen()[0], "Hallo, Welt!") << S->ScreenText();
  S->Send("x");
  ASSERT_TRUE(S->WaitFor("Alt-F9 Make")) << S->ScreenText();
  S->Send("M-x");
  EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
}

// The program built in the demo workspace is a real DOS program: "Programm
// starten" runs it through DOSBox, and it writes its command tail into a
// file.
TEST_F(Build, BuiltDemoProgramRunsWithItsParameters) {
  if (std::system("command -v nasm >/dev/null 2>&1 && command -v dosbox >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "nasm or dosbox is not installed";
  CopyDemoWorkspace(Work.Path());
  Work.Write("TAIL.ASM",
             "        org     100h\r\n"
             "        mov     ah, 3Ch         ; create TAIL.TXT\r\n"
             "        xor     cx, cx\r\n"
             "        mov     dx, name\r\n"
             "        int     21h\r\n"
             "        mov     bx, ax\r\n"
             "        mov     ah, 40h         ; write the command tail\r\n"
             "        xor     ch, ch\r\n"
             "        mov     cl, [80h]\r\n"
             "        mov     dx, 81h\r\n"
             "        int     21h\r\n"
             "        mov     ah, 3Eh\r\n"
             "        int     21h\r\n"
             "        mov     ah, 40h         ; greet on standard output\r\n"
             "        mov     bx, 1\r\n"
             "        mov     cx, 15\r\n"
             "        mov     dx, greet\r\n"
             "        int     21h\r\n"
             "        mov     ax, 4C00h\r\n"
             "        int     21h\r\n"
             "name    db      'TAIL.TXT', 0\r\n"
             "greet   db      'Gr', 81h, 0E1h, 'e aus DOS', 13, 10\r\n");
  Start("TAIL.ASM");
  S->Send("M-F9");
  Box("assembliert");
  Box("Erfolgreich assembliert.");
  Box("wird gelinkt");
  Box("Link erfolgreich");
  ASSERT_NO_FATAL_FAILURE(RunProgram("eins"));
  ASSERT_TRUE(TTmuxSession::WaitUntil([&] { return std::filesystem::exists(Work / "TAIL.TXT"); },
                                      std::chrono::seconds(20)));
  ASSERT_TRUE(TTmuxSession::WaitUntil([&] { return S->Format("#{alternate_on}") == "1"; }, std::chrono::seconds(20)));
  ASSERT_TRUE(S->WaitFor(Work / "TAIL.ASM")) << S->ScreenText();
  EXPECT_EQ(S->ScreenText().find("Es ist ein Fehler"), std::string::npos) << S->ScreenText();
  // The parameters, a blank and the program's own path (as DOSBox names it).
  std::string tail = TTempDir::Read(Work / "TAIL.TXT");
  EXPECT_EQ(tail.rfind(" eins ", 0), 0u) << tail;
  EXPECT_NE(tail.find("TAIL.COM"), std::string::npos) << tail;
  // Without a display DOSBox ran windowless; the program's output is on
  // the terminal's normal screen, its code page 437 letters shown.
  ASSERT_NO_FATAL_FAILURE(ShowUserScreen("Grüße aus DOS"));
  S->Send("M-x");
  EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
}

}  // namespace
