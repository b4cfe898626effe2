/*
 * Looks up the command processor under controlled environment variables and checks the program
 * path and arguments that result. The fixture removes COMSPEC and SHELL first, so a test sees only
 * the values it sets.
 */
#include "exec/command_processor.h"

#include <gtest/gtest.h>

#include "exec_test_support.h"

namespace {

class CommandProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Shell = Scratch.Script("myshell", "exit 0");
    Env.Unset("COMSPEC");
    Env.Unset("SHELL");
  }
  TScratchDir Scratch;
  TEnvGuard Env;
  std::string Shell;
  TCommandProcessor Processor;
};

TEST_F(CommandProcessorTest, SplitsArgumentsOffComspec) {
  struct Case {
    std::string Value;
    // Whatever follows the path, less leading blanks, with one blank at the end unless it is
    // empty.
    const char* ComArgs;
  } cases[] = {
      {Shell + " /E:1024", "/E:1024 "},
      {" \t" + Shell + " \t /E:1024 /P", "/E:1024 /P "},
      {Shell + ";x", ";x "},
      {Shell + "  ", ""},
      {Shell, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    Env.Set("COMSPEC", c.Value);
    // A filled record is not looked up again, so each case needs a fresh one.
    Processor = {};
    LocateCommandProcessor(PosixFileSystem(), Processor);
    EXPECT_EQ(Processor.ComSpec, Shell);
    EXPECT_EQ(Processor.ComArgs, c.ComArgs);
  }
}

TEST_F(CommandProcessorTest, FallsBackToShellThenBinSh) {
  // This program does not exist, so its arguments must be dropped along with it.
  Env.Set("COMSPEC", Scratch.Path() + "COMMAND.COM /E:1024");
  Env.Set("SHELL", Shell);
  LocateCommandProcessor(PosixFileSystem(), Processor);
  EXPECT_EQ(Processor.ComSpec, Shell);
  EXPECT_EQ(Processor.ComArgs, "");

  Env.Set("SHELL", Scratch.Path() + "nosuchshell");
  Processor = {};
  LocateCommandProcessor(PosixFileSystem(), Processor);
  std::string bin;
  ASSERT_EQ(PosixFileSystem().RealPath("/bin", bin), 0);
  // The directory is resolved, as /bin may be a link, but the name sh stays even where it is a
  // link itself.
  EXPECT_EQ(Processor.ComSpec, bin + "/sh");
  EXPECT_EQ(Processor.ComArgs, "");
}

TEST_F(CommandProcessorTest, IsLookedUpOnce) {
  Env.Set("COMSPEC", Shell + " /X");
  LocateCommandProcessor(PosixFileSystem(), Processor);
  Env.Set("COMSPEC", "/bin/sh");
  LocateCommandProcessor(PosixFileSystem(), Processor);
  EXPECT_EQ(Processor.ComSpec, Shell);
  EXPECT_EQ(Processor.ComArgs, "/X ");
}

TEST_F(CommandProcessorTest, CutsItsArgumentsTo128Characters) {
  Env.Set("COMSPEC", Shell + " " + std::string(200, 'a'));
  LocateCommandProcessor(PosixFileSystem(), Processor);
  // 127 letters and the closing blank make up the 128 characters.
  EXPECT_EQ(Processor.ComArgs, std::string(127, 'a') + " ");
}

}  // namespace
