#include "toolchain/run_program.h"

#include "build_flow_fixture.h"
#include "support/nasm.h"

namespace {

class RunProgramTest : public BuildFlowTest {
 protected:
  void SetUp() override {
    BuildFlowTest::SetUp();
    // The linked program and the debugger in the workspace, where the
    // runner looks for TD286.EXE first.
    WriteStandIn(Work, "", "HELLO.COM", {"", "", 0});
    WriteStandIn(Work, "", "TD286.EXE", {"", "", 0});
    Host->ProgramName = Work / "HELLO.COM";
  }
  // Types params into the box and ends it with end.
  void Run(const std::string& prog, const std::string& params, TKeyCode end = kbEnter) {
    Boxes.clear();
    bool typed = false;
    Term.OnDry = [&] {
      App->FlushScreen();
      Boxes.push_back(Term.TextUtf8());
      if (!typed) Term.InjectText(params);
      Term.InjectKey(typed ? kbEnter : end);
      typed = true;
    };
    RunWithParameters(*Host, prog);
    Term.OnDry = nullptr;
  }
};

TEST_F(RunProgramTest, ParametersBlankAndTheProgramsPath) {
  int suspends = Term.SuspendCount;
  Run(kRunTarget, "");
  Run(kDebugger, "-vg");
  std::string path = Work / "HELLO.COM";
  EXPECT_EQ(Calls(), (std::vector<std::string>{"HELLO.COM[" + path + "]", "TD286.EXE[-vg][" + path + "]"}));
  ASSERT_FALSE(Boxes.empty());
  EXPECT_NE(Boxes[0].find("Parametereingabe"), std::string::npos);
  EXPECT_NE(Boxes[0].find("Eingabe:"), std::string::npos);
  // Both times the terminal was given to the child and taken back.
  EXPECT_EQ(Term.SuspendCount, suspends + 2);
  EXPECT_TRUE(Term.Active);
}

TEST_F(RunProgramTest, NonZeroResultIsReportedCancelAndNoLinkStartNothing) {
  WriteStandIn(Work, "", "HELLO.COM", {"", "", 3});
  Run(kRunTarget, "x");
  EXPECT_EQ(Calls().size(), 1u);
  EXPECT_NE(Boxes.back().find("Es ist ein Fehler"), std::string::npos) << Boxes.back();
  EXPECT_NE(Boxes.back().find("starten von"), std::string::npos);
  EXPECT_NE(Boxes.back().find("HELLO.COM"), std::string::npos);

  Run(kDebugger, "-vg", kbEsc);
  EXPECT_EQ(Calls().size(), 1u);
  Host->ProgramName.clear();
  Run(kRunTarget, "");
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(Calls().size(), 1u);
}

// Im Fenster ausführen: on the machine, not through the runner; the box
// takes its parameters as above, and a key after the end brings VARNO back.
TEST_F(RunProgramTest, InTheWindowAfterALinkAndItsScreenKept) {
  ASSERT_TRUE(AssembleWithNasm(std::string(VARNO_SOURCE_DIR) + "/tests/machine/dos/exit_code.asm", Work / "EXIT.COM",
                               {"-DCODE=7"}));
  Work.Write("NOTIZ.TXT", "kein Programm");
  std::vector<std::string> screens;
  Term.OnDry = [&] {
    App->FlushScreen();
    screens.push_back(Term.TextUtf8());
    Term.InjectKey(kbEnter);  // the box's OK, then back from the program's screen
  };
  Host->ProgramName = Work / "EXIT.COM";
  RunInWindow(*Host);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[0].find("Parametereingabe"), std::string::npos);
  EXPECT_EQ(screens[1].rfind("Ausgabe" + std::string(73, ' ') + "\n!", 0), 0u) << screens[1];
  EXPECT_NE(screens[1].find("Programm beendet mit Exitcode 7. Weiter mit einer Taste."), std::string::npos);
  EXPECT_TRUE(Calls().empty());
  ASSERT_TRUE(Host->LastProgramScreen);
  EXPECT_EQ(Host->LastProgramScreen->Cells[0] & 0xFF, 'A');

  screens.clear();
  Host->ProgramName = Work / "NOTIZ.TXT";
  RunInWindow(*Host);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[1].find("kein DOS-Programm"), std::string::npos) << screens[1];

  screens.clear();
  Host->ProgramName.clear();
  RunInWindow(*Host);
  EXPECT_TRUE(screens.empty());
  Term.OnDry = nullptr;
}

}  // namespace
