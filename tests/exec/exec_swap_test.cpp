/*
 * Runs small shell scripts named like DOS programs and checks the result word, the captured output
 * and the files they leave in the scratch work directory. The tests go from how a child ends,
 * through names and lines that are refused, to batch files handed to a command processor and to
 * redirected standard handles. Marker files such as "ran", HACKED or ARGS show whether something
 * was run, which a result alone could not prove. Each fixture writes its scripts in SetUp, after
 * the base fixture has prepared the scratch tree.
 */
#include "exec/exec_swap.h"
#include "exec/exec_result.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/term/cp437.h"
#include "runner_test.h"

namespace {

class ExecSwapTest : public RunnerTest {
 protected:
  std::string WorkFile(const std::string& name) { return Scratch.Read("work/" + name); }
  bool WorkHas(const std::string& name) { return Scratch.Exists("work/" + name); }
};

TEST_F(ExecSwapTest, ReportsHowTheChildEnded) {
  // Only a signal the user did not send is explained: the number alone
  // would say nothing in the tools' output.
  struct Case {
    const char* Name;
    // With nullptr no file is written: MISSING.EXE stays missing, and the last row runs the OK.EXE
    // left by the first, so that row has to come later.
    const char* Content;
    mode_t Mode;
    int Result;
    const char* Line;
    // Tells a child that ran from one that could not be loaded, whatever the result word says.
    bool Started;
  } cases[] = {
      {"OK.EXE", "#!/bin/sh\nexit 0\n", 0755, 0, "", true},
      {"THREE.EXE", "#!/bin/sh\nexit 3\n", 0755, 3, "", true},
      {"MAX.EXE", "#!/bin/sh\nexit 255\n", 0755, 255, "", true},
      {"TOOL.TXT", "#!/bin/sh\nexit 7\n", 0755, 7, "", true},
      {"INT.EXE", "#!/bin/sh\nkill -INT $$\nexit 1\n", 0755, exBreak, "", true},
      {"SEGV.EXE", "#!/bin/sh\nulimit -c 0\nkill -SEGV $$\nexit 1\n", 0755, exSignal + SIGSEGV,
       "SEGV.EXE ist mit dem Signal 11 (SIGSEGV) abgebrochen.\r\n", true},
      // The same result word as a bad program name: only the runner can tell.
      {"QUIT.EXE", "#!/bin/sh\nulimit -c 0\nkill -QUIT $$\nexit 1\n", 0755, 515,
       "QUIT.EXE ist mit dem Signal 3 (SIGQUIT) abgebrochen.\r\n", true},
      {"PLAIN.EXE", "#!/bin/sh\nexit 0\n", 0644, exLoadFailed + 5, "", false},
      {"DAMAGED.EXE", "\x7F" "ELF\x02garbage", 0755, exLoadFailed + 11, "", false},
      {"MISSING.EXE", nullptr, 0, exNotFound, "", false},
      {"OK.EXE", nullptr, 0, 0, "", true},  // after the failures the runner works as before
  };
  // The scripts signal themselves through $$, so the shell itself dies of the signal and its "exit
  // 1" is reached only if the signal did not end it. "ulimit -c 0" keeps core files out of the
  // work directory.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Content) Scratch.Write("work/" + std::string(c.Name), c.Content, c.Mode);
    std::string output;
    EXPECT_EQ(RunCaptured(c.Name, "", output), c.Result);
    EXPECT_EQ(output, c.Line);
    EXPECT_EQ(Started, c.Started);
  }
}

TEST_F(ExecSwapTest, ReportsUnusableProgramNames) {
  // An existing but empty directory: sub/TOOL.EXE is then a missing file, while nodir/TOOL.EXE is
  // a missing directory. Neither may fall back to the TOOL.EXE that PATH offers.
  Scratch.MakeDir("work/sub");
  Env.Set("PATH", Scratch.Path() + "bin");
  Scratch.MakeDir("bin");
  Scratch.Write("bin/TOOL.EXE", "#!/bin/sh\nexit 0\n", 0755);
  struct Case {
    const char* Name;
    int Result;
  } cases[] = {
      {"TOOL.EXE", 0}, {"MISSING.EXE", exNotFound}, {"sub/TOOL.EXE", exNotFound}, {"T*.EXE", exBadName},
      {"TOO?", exBadName}, {"..TOOL", exBadName}, {"nodir/TOOL.EXE", exNoDirectory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Run(c.Name, ""), c.Result);
  }
}

TEST_F(ExecSwapTest, LinesLongerThan255CharactersAreRefusedBeforeAnythingRuns) {
  Scratch.Write("work/TOOL.EXE", "#!/bin/sh\ntouch ran\n", 0755);
  // The last length that is accepted and the first that is refused. The program name below is
  // counted the same way: 2 for "./", 250 for the directory and 9 for "/TOOL.EXE" make 261.
  std::string fits(255, 'a'), over(256, 'a');
  fits[0] = over[0] = ' ';
  std::string output;
  EXPECT_EQ(RunCaptured("TOOL.EXE", fits, output), 0);
  EXPECT_TRUE(WorkHas("ran"));
  // The marker of the accepted run has to go, or the checks below would find it and blame the
  // refused lines.
  std::filesystem::remove(Work + "ran");
  struct Case {
    std::string Prog, CmdLine, Line;
  } cases[] = {
      {"TOOL.EXE", over, "Die Befehlszeile hat 256 Zeichen; höchstens 255 sind möglich. Nichts wurde gestartet."},
      {"./" + std::string(250, 'd') + "/TOOL.EXE", "",
       "Der Programmname hat 261 Zeichen; höchstens 255 sind möglich. Nichts wurde gestartet."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunCaptured(c.Prog, c.CmdLine, output), exLineTooLong);
    EXPECT_EQ(output, ToCp437(c.Line) + "\r\n");
    EXPECT_FALSE(Started);
    EXPECT_FALSE(WorkHas("ran"));
  }
}

class CommandProcessorRunTest : public ExecSwapTest {
 protected:
  void SetUp() override {
    ExecSwapTest::SetUp();
    // Writes each argument it gets on a line of its own, replacing the record of the run before,
    // and runs nothing. That is why the runs through it return 0 whatever the batch file would
    // have returned.
    Recorder = Scratch.Script("recorder", "printf '%s\\n' \"$@\" > " + Scratch.Path() + "args");
    Scratch.Write("work/RUN.BAT", "#!/bin/sh\nexit $1\n", 0755);
  }
  std::string RecordedArgs() { return Scratch.Read("args"); }
  std::string Recorder;
};

TEST_F(CommandProcessorRunTest, RunsBatchFilesThroughComspecWithItsArguments) {
  // The value is more than a program name: what follows the blank is passed on ahead of the
  // runner's own arguments.
  Env.Set("COMSPEC", Recorder + " /E:1024");
  EXPECT_EQ(Run("RUN", "a  b"), 0);
  EXPECT_EQ(RecordedArgs(), "/E:1024\n-c\n" + Work + "RUN.BAT a b\n");
  // The DOS switch /c arrives as -c, the form a Unix shell knows.
  EXPECT_EQ(Run("", "/c echo hi"), 0);
  EXPECT_EQ(RecordedArgs(), "/E:1024\n-c\necho hi\n");
  // With neither program nor tail there is no -c, just the command processor with its own
  // arguments.
  EXPECT_EQ(Run("", ""), 0);
  EXPECT_EQ(RecordedArgs(), "/E:1024\n");
  // A batch file not marked executable is handed to the command processor to read.
  Scratch.Write("work/PLAIN.BAT", "exit $1\n");
  EXPECT_EQ(Run("PLAIN", "a"), 0);
  EXPECT_EQ(RecordedArgs(), "/E:1024\n-c\n" + Recorder + " " + Work + "PLAIN.BAT a\n");
}

TEST_F(CommandProcessorRunTest, TheShellRunsTheBatchFile) {
  EXPECT_EQ(Run("RUN", "6"), 6);
  EXPECT_EQ(Run("run.bat", "9"), 9);
  Scratch.Write("work/PLAIN.BAT", "exit $1\n");
  EXPECT_EQ(Run("PLAIN", "7"), 7);
  // The batch file's own name is never read as shell syntax or redirections.
  std::string odd = "odd dir;touch HACKED;'>x";
  // Unquoted, this name would end at the semicolon and run touch; merely put between single
  // quotes, it would be closed by its own quote and leave the > outside.
  Scratch.MakeDir("work/" + odd);
  Scratch.Write("work/" + odd + "/GO.BAT", "#!/bin/sh\nexit $1\n", 0755);
  EXPECT_EQ(Run(odd + "/GO", "8"), 8);
  EXPECT_FALSE(WorkHas("HACKED"));
  EXPECT_FALSE(WorkHas("x"));
}

// The argument tail of a batch file is data: each argument reaches the
// batch file as it was written, whatever it means to a shell.
TEST_F(CommandProcessorRunTest, BatchArgumentsReachTheBatchFileAsLiteralWords) {
  // Brackets around each argument show where one ends and the next begins, and make an empty one
  // visible as [].
  Scratch.Write("work/ARGS.BAT", "#!/bin/sh\nprintf '[%s]' \"$@\" > ARGV\n", 0755);
  struct {
    std::string Tail;
    std::string Seen;
  } cases[] = {
      // Blanks part the arguments, as on DOS; nothing else has a meaning.
      {"'a$(touch HACKED)'", "['a$(touch][HACKED)']"},
      {"a$(touch${IFS}HACKED)", "[a$(touch${IFS}HACKED)]"},
      {"`touch HACKED`", "[`touch][HACKED`]"},
      {"a;touch${IFS}HACKED", "[a;touch${IFS}HACKED]"},
      {"a|touch${IFS}HACKED b&touch${IFS}HACKED&", "[a|touch${IFS}HACKED][b&touch${IFS}HACKED&]"},
      {"it's \"two words\" \"\"", "[it's][two words][]"},
      {"line\ntouch${IFS}HACKED", "[line\ntouch${IFS}HACKED]"},
      {"$HOME *", "[$HOME][*]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Tail);
    // ${IFS} stands in for a blank in many rows, so the tail is not split there, yet a shell that
    // expanded it would still run touch.
    EXPECT_EQ(Run("ARGS", c.Tail), 0);
    EXPECT_EQ(Scratch.Read("work/ARGV"), c.Seen);
    EXPECT_FALSE(WorkHas("HACKED"));
  }
}

TEST_F(CommandProcessorRunTest, WithoutCommandProcessorOnlyProgramsRun) {
  Env.Unset("SHELL");
  TRestrictedFileSystem fileSystem;
  std::string bin;
  ASSERT_EQ(PosixFileSystem().RealPath("/bin", bin), 0);
  fileSystem.Unreadable("/bin");
  // /bin is often a symbolic link to /usr/bin, so the resolved path is blocked as well.
  fileSystem.Unreadable(bin);
  Services.FileSystem = &fileSystem;
  Scratch.Write("work/TOOL.EXE", "#!/bin/sh\nexit 5\n", 0755);
  EXPECT_EQ(Run("RUN", "1"), exNoCommandProcessor);
  EXPECT_EQ(Run("", ""), exNoCommandProcessor);
  // Still runs although /bin is blocked: the kernel opens the script's /bin/sh itself and does not
  // ask the runner's file system object.
  EXPECT_EQ(Run("TOOL.EXE", ""), 5);
}

class RedirectionRunTest : public ExecSwapTest {
 protected:
  void SetUp() override {
    ExecSwapTest::SetUp();
    // Records the argument count and the arguments in ARGS, copies its input to its output and
    // writes "oops" to its error output, so each of the three handles can be checked apart.
    Scratch.Write("work/ECHO.EXE", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > ARGS\ncat\necho oops >&2\n", 0755);
    Scratch.Write("work/IN.TXT", "hello\n");
  }
};

TEST_F(RedirectionRunTest, RedirectsTheChildsStandardHandlesOnly) {
  struct stat before, after;
  // Device and inode identify the file behind descriptor 1; if they are equal after the run, the
  // test process still has its own output.
  ASSERT_EQ(fstat(1, &before), 0);
  EXPECT_EQ(Run("ECHO", "A.ASM <IN.TXT >OUT.TXT >&ERR.TXT"), 0);
  // One argument: the redirections are taken out of the tail before the child sees it.
  EXPECT_EQ(WorkFile("ARGS"), "1|A.ASM|");
  EXPECT_EQ(WorkFile("OUT.TXT"), "hello\n");
  EXPECT_EQ(WorkFile("ERR.TXT"), "oops\n");
  ASSERT_EQ(fstat(1, &after), 0);
  EXPECT_EQ(before.st_dev, after.st_dev);
  EXPECT_EQ(before.st_ino, after.st_ino);

  // An output file is emptied, another case finds the same file.
  EXPECT_EQ(Run("ECHO", "<in.txt >out.txt >&ERR.TXT"), 0);
  // One "hello" and not two: the second run emptied the file instead of adding to it.
  EXPECT_EQ(WorkFile("OUT.TXT"), "hello\n");
  EXPECT_FALSE(WorkHas("out.txt"));
}

TEST_F(RedirectionRunTest, AppendsWithDoubleArrows) {
  EXPECT_EQ(Run("ECHO", "<IN.TXT >>OUT.TXT >&>ERR.TXT"), 0);
  // The first run creates both files; only the second shows that they are extended.
  EXPECT_EQ(Run("ECHO", "<IN.TXT >>OUT.TXT >&>ERR.TXT"), 0);
  EXPECT_EQ(WorkFile("OUT.TXT"), "hello\nhello\n");
  EXPECT_EQ(WorkFile("ERR.TXT"), "oops\noops\n");
}

TEST_F(RedirectionRunTest, AFifoWithoutPeerDoesNotHangTheRunner) {
  // An ordinary open of a FIFO waits until the other end is opened too, so redirections opened
  // that way would block here for good.
  ASSERT_EQ(::mkfifo((Work + "PIPE").c_str(), 0600), 0);
  // Nobody reads: the output redirection fails at once.
  EXPECT_EQ(Run("ECHO.EXE", ">PIPE"), exRedirectionFailed + 31);
  // Nobody writes: the child reads the end of its input.
  EXPECT_EQ(Run("ECHO.EXE", "<PIPE"), 0);
}

TEST_F(RedirectionRunTest, FailsBeforeTheChildRuns) {
  struct Case {
    const char* CmdLine;
    int Result;
  } cases[] = {
      {"x >A.TXT >B.TXT", exBadRedirection},
      {"x >  ", exBadRedirection},
      {"x <MISSING.TXT >OUT.TXT", exRedirectionFailed + 2},
      {"x <IN.TXT >nodir/OUT.TXT", exRedirectionFailed + 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.CmdLine);
    // IN.TXT exists, so the last row fails through its output alone.
    EXPECT_EQ(Run("ECHO", c.CmdLine), c.Result);
    EXPECT_FALSE(WorkHas("ARGS"));
    EXPECT_FALSE(WorkHas("OUT.TXT"));
  }
  // A refused run must not leave anything in the temporary directory either.
  EXPECT_TRUE(Scratch.Entries("tmp").empty());
}

}  // namespace
