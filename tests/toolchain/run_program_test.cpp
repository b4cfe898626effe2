#include "toolchain/run_program.h"

#include "build_flow_fixture.h"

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

}  // namespace
