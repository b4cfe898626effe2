// F9 with a real DOS program as TASM.EXE: the stand-in assembler, built
// with NASM as an MZ .EXE, runs through DOSBox, its output lands in
// INFO.DPA and its exit code in the result box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "e2e/demo_workspace.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace {

class DosBoxBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TTmuxSession::Available()) GTEST_SKIP() << "tmux is not installed; terminal tests skipped";
    if (std::system("command -v dosbox >/dev/null 2>&1 && command -v nasm >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "DOSBox or NASM is not installed; scripts/ensure-deps.sh installs both";
    std::filesystem::create_directories(Work / "bp");
    std::filesystem::create_directories(Work / "tmp");
    std::filesystem::create_directories(Work / "home");
    std::filesystem::create_directories(Work / "run");
    std::filesystem::permissions(Work / "run", std::filesystem::perms::owner_all);
    Work.Write("VARNO.CFG", "BP-PFAD: " + (Work / "bp/") + "\r\n");
    Work.Write("HELLO.ASM", "        org 100h\r\n        ret\r\n        mov ax, FEHLER\r\n");
  }
  void AssembleStandIn(int exitCode, const std::string& more = "") {
    std::string command = "nasm -f bin -DEXE " + more + " -DEXITCODE=" + std::to_string(exitCode) + " -o '" +
                          (Work / "bp/TASM.EXE") + "' '" VARNO_SOURCE_DIR "/tests/exec/dos/tasm_standin.asm'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  void Start(const std::string& file = "HELLO.ASM") {
    // TMP and HOME of its own show that a run leaves nothing behind; the
    // DOSBox kept between runs lives in XDG_RUNTIME_DIR until VARNO ends.
    S = std::make_unique<TTmuxSession>("env TMP=" + (Work / "tmp") + " HOME=" + (Work / "home") +
                                           " XDG_RUNTIME_DIR=" + (Work / "run") + " " + std::string(VARNO_PROGRAM) +
                                           " " + file,
                                       Work.Path());
    ASSERT_TRUE(S->WaitFor("INFO")) << S->ScreenText();
    S->Send("Enter");
    ASSERT_TRUE(S->WaitFor(Work / file)) << S->ScreenText();
  }
  void Box(const std::string& text) {
    ASSERT_TRUE(S->WaitFor(text, std::chrono::seconds(20))) << S->ScreenText();
    S->Send("Enter");
  }
  bool IsEmpty(const std::string& dir) { return std::filesystem::is_empty(Work / dir); }

  TTempDir Work;
  // Declared after Work and so destroyed before it: the session goes before its working directory.
  std::unique_ptr<TTmuxSession> S;
};

TEST_F(DosBoxBuild, F9ShowsTheDosAssemblersExitCodeAndItsErrorLine) {
  AssembleStandIn(3);
  Start();
  S->Send("F9");
  Box("wird assembliert");
  Box("Fehler. Exitcode = 3");
  ASSERT_TRUE(S->WaitFor("**Error** HELLO.ASM(7) Illegal instruction")) << S->ScreenText();
  EXPECT_NE(S->ScreenText().find("[ /a /w0 /e /l /os /zi /tHELLO.ASM,,,;]"), std::string::npos) << S->ScreenText();
  EXPECT_EQ(TTempDir::Read(Work / "INFO.DPA"),
            "[ /a /w0 /e /l /os /zi /tHELLO.ASM,,,;]\r\n**Error** HELLO.ASM(7) Illegal instruction\r\n");
  EXPECT_TRUE(IsEmpty("tmp"));
  EXPECT_TRUE(IsEmpty("home"));
  S->Send("M-x");
  EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
  EXPECT_TRUE(IsEmpty("run"));
}

TEST_F(DosBoxBuild, F9WithExitCodeZeroAssemblesSuccessfully) {
  AssembleStandIn(0);
  Start();
  S->Send("F9");
  Box("wird assembliert");
  Box("Erfolgreich assembliert.");
  ASSERT_TRUE(TTmuxSession::WaitUntil(
      [&] { return S->ScreenText().find("Erfolgreich") == std::string::npos; }, std::chrono::seconds(5)))
      << S->ScreenText();
  EXPECT_EQ(S->ScreenText().find("INFO.DPA"), std::string::npos) << S->ScreenText();
  EXPECT_TRUE(IsEmpty("tmp"));
  S->Send("M-x");
  EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
  EXPECT_TRUE(IsEmpty("run"));
}

TEST_F(DosBoxBuild, CtrlCStopsADosAssemblerThatHangs) {
  AssembleStandIn(0, "-DHANG");
  Start();
  S->Send("F9");
  Box("wird assembliert");
  // Once DOSBox has started it, the stand-in writes its lines and waits
  // for keys it never gets.
  auto started = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(Work / "run"))
      if (std::filesystem::exists(entry.path() / "io" / "START.TXT")) return true;
    return false;
  };
  ASSERT_TRUE(TTmuxSession::WaitUntil(started, std::chrono::seconds(20))) << S->ScreenText();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  S->Send("C-c");
  Box("Fehler. Exitcode = 256");
  ASSERT_TRUE(S->WaitFor("**Error** HELLO.ASM(7) Illegal instruction")) << S->ScreenText();
  EXPECT_TRUE(IsEmpty("tmp"));
  S->Send("M-x");
  EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
  EXPECT_TRUE(IsEmpty("run"));
}

// Enter on an error line of the DOS assembler opens the host file the line
// names at its line, wherever the source lies and however the tool wrote
// the name: the drives of the run lead back to the directories.
TEST_F(DosBoxBuild, ErrorLinesOfADosAssemblerLeadToTheirHostFiles) {
  std::string nine;
  for (int i = 1; i <= 9; ++i) nine += "; Zeile " + std::to_string(i) + "\r\n";
  for (const char* name : {"FEHLER.ASM", "kurs/fehler.asm", "mein langer Kursordner/HALLO.ASM", "kurs/haupt.asm",
                           "kurs/Makros/io.inc"})
    Work.Write(name, nine);
  struct {
    const char* Variant;  // of the stand-in
    const char* Open;     // typed into the Open dialog; empty: the start-up file
    const char* Error;
    const char* Source;
    int Line;
  } cases[] = {
      {"", "", "**Error** FEHLER.ASM(7)", "FEHLER.ASM", 7},
      {"", "FEHLER.ASM", "**Error** C:\\FEHLER.ASM(7)", "FEHLER.ASM", 7},
      {"", "kurs/fehler.asm", "**Error** E:\\FEHLER.ASM(7)", "kurs/fehler.asm", 7},
      {"-DLOWER", "kurs/fehler.asm", "**Error** e:\\fehler.asm(7)", "kurs/fehler.asm", 7},
      {"", "mein langer Kursordner/HALLO.ASM", "**Error** E:\\HALLO.ASM(7)", "mein langer Kursordner/HALLO.ASM", 7},
      {"-DINCLUDE", "kurs/haupt.asm", "**Error** E:\\MAKROS\\IO.INC(3)", "kurs/Makros/io.inc", 3},
  };
  Start("FEHLER.ASM");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Error);
    ASSERT_NO_FATAL_FAILURE(AssembleStandIn(1, c.Variant));
    if (*c.Open) ASSERT_NO_FATAL_FAILURE(OpenThroughDialog(*S, c.Open, Work / c.Open));
    S->Send("F9");
    Box("assembliert");
    Box("Fehler. Exitcode = 1");
    ASSERT_TRUE(S->WaitFor(c.Error)) << S->ScreenText();
    S->Send("Enter");
    std::string indicator = " " + std::to_string(c.Line) + ":1 ";
    ASSERT_TRUE(TTmuxSession::WaitUntil(
        [&] {
          std::vector<std::string> rows = S->Screen();
          return rows.size() > 23 && rows[1].find(Work / c.Source) != std::string::npos &&
                 rows[23].find(indicator) != std::string::npos;
        },
        std::chrono::seconds(5)))
        << S->ScreenText();
  }
  EXPECT_TRUE(IsEmpty("tmp"));
  S->Send("M-x");
  EXPECT_EQ(S->WaitExit(), 0) << S->ScreenText();
  EXPECT_TRUE(IsEmpty("run"));
}

}  // namespace
