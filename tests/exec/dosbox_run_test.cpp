#include "exec/dosbox_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

#include "dosbox_test_support.h"
#include "exec/exec_result.h"
#include "platform/dos/memory_block.h"
#include "platform/term/cp437.h"
#include "platform/term/interrupt_signal.h"
#include "runner_test.h"
#include "support/pty.h"

namespace {


// Runs through a stand-in "DOSBox" (a script) or none at all: what the
// runner decides before and after DOSBox, without DOSBox.
class DosProgramTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    // HOME points into the scratch tree so that TearDown can see whether a run left something
    // there.
    Home = Scratch.MakeDir("home");
    Env.Set("HOME", Home);
    // Any bytes that are neither ELF nor "#!" make a .COM file a DOS program.
    Scratch.Write("work/TASM.COM", std::string("\xB8\x00\x4C\xCD\x21", 5));
    Kurs = Scratch.MakeDir("kurs");
    Scratch.Write("kurs/HELLO.ASM", "");
    Scratch.Write("kurs/long_name.asm", "");
  }
  void TearDown() override {
    EXPECT_TRUE(Scratch.Entries("tmp").empty()) << "the private directory stayed";
    EXPECT_TRUE(Scratch.Entries("home").empty()) << "DOSBox wrote into HOME";
  }

  std::string Home, Kurs;
};

TEST_F(DosProgramTest, ElfFilesAndScriptsNamedComStayNativeOtherImagesGoToDosBox) {
  Scratch.Write("work/SCRIPT.COM", "#!/bin/sh\nexit 4\n", 0755);
  std::string elf;
  ASSERT_EQ(PosixFileSystem().RealPath("/bin/true", elf), 0);
  std::filesystem::copy_file(elf, Work + "TRUE.COM");
  Env.Set("VARNO_DOSBOX", Scratch.Path() + "no-dosbox");
  EXPECT_EQ(Run("SCRIPT.COM", ""), 4);
  EXPECT_EQ(Run("TRUE", ""), 0);
  std::string output;
  EXPECT_EQ(RunCaptured("TASM", "", output), exLoadFailed + 2);
  // A COM image named .EXE is a DOS program, as DOS loads it.
  Scratch.Write("work/TLINK.EXE", std::string("\xB8\x00\x4C\xCD\x21", 5));
  EXPECT_EQ(RunCaptured("TLINK", "", output), exLoadFailed + 2);
  EXPECT_NE(output.find("DOSBox nicht gefunden"), std::string::npos) << output;
}

TEST_F(DosProgramTest, RefusesNamesTailsAndInputDosCannotTake) {
  // DOSBox would only be started after the checks; this one records it.
  Env.Set("VARNO_DOSBOX", Scratch.Script("dosbox", "touch " + Scratch.Path() + "RAN"));
  Scratch.Write("work/hello_world.com", "\x90");
  // In the third case the tail has 3 + 125 = 128 characters, two over the limit. The last case
  // names an input that never ends, which must be refused and not read to its end.
  struct Case {
    std::string Prog, CmdLine;
    int Result;
    std::string Line;
  } cases[] = {
      {"hello_world.com", "", exNotShortName,
       "Der Name \"hello_world.com\" passt nicht in die DOS-Form 8.3 (bis zu 8 Zeichen, Punkt, bis zu 3 Zeichen)."},
      {"TASM.COM", " /t" + Kurs + "long_name.asm,,,;", exNotShortName,
       "Der Name \"long_name.asm\" passt nicht in die DOS-Form 8.3 (bis zu 8 Zeichen, Punkt, bis zu 3 Zeichen)."},
      {"TASM.COM", " /t" + std::string(125, 'x'), exTailTooLong,
       "Die Befehlszeile für das DOS-Programm hat 128 Zeichen; DOS erlaubt höchstens 126."},
      {"TASM.COM", " a | b", exTailNotPassable,
       "Die Befehlszeile enthält ein Steuerzeichen oder ein \"|\" außerhalb von Anführungszeichen; DOSBox gäbe "
       "sie nicht unverändert weiter."},
      {"TASM.COM", " </dev/zero", exRedirectionFailed + 31,
       "Die Eingabe für das DOS-Programm muss eine lesbare Datei bis 16 MB sein."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.CmdLine);
    std::string output;
    EXPECT_EQ(RunCaptured(c.Prog, c.CmdLine, output), c.Result);
    // The expected lines are UTF-8 in this source, while the runner writes code page 437.
    EXPECT_EQ(output, ToCp437(c.Line) + "\r\n");
  }
  EXPECT_FALSE(Scratch.Exists("RAN"));
}

// A FIFO whose writer sends nothing: the wait for the "<" input comes
// while the texts are still in memory, and Ctrl+C breaks it off.
TEST_F(DosProgramTest, CtrlCBreaksOffTheWaitForAnInputThatSendsNothing) {
  Env.Set("VARNO_DOSBOX", Scratch.Script("dosbox", "touch " + Scratch.Path() + "RAN"));
  std::unique_ptr<TMemoryBlock> buffer = TMemoryBlock::Allocate(4096, 4096);
  std::fill_n(buffer->Data(), 4096, uint8_t{0x5A});
  ASSERT_EQ(mkfifo((Work + "IN.FIFO").c_str(), 0600), 0);
  const int writer = open((Work + "IN.FIFO").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  CatchInterrupt();  // as the terminal does while it is given back
  std::atomic<bool> done = false, inMemory = false, closedByUser = false;
  std::thread user([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    inMemory = std::all_of(buffer->Data(), buffer->Data() + 4096, [](uint8_t b) { return b == 0x5A; });
    kill(getpid(), SIGINT);
    // A wait that Ctrl+C cannot break off ends when the FIFO does.
    for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!done) closedByUser = close(writer) == 0;
  });
  std::string output;
  EXPECT_EQ(RunCaptured("TASM.COM", " <IN.FIFO", output), exBreak);
  done = true;
  user.join();
  ReleaseInterrupt();
  if (!closedByUser) close(writer);
  EXPECT_TRUE(inMemory);
  EXPECT_EQ(output, ToCp437("Das Warten auf die Eingabe für das DOS-Programm wurde abgebrochen.") + "\r\n");
  EXPECT_FALSE(Scratch.Exists("RAN"));
}

TEST_F(DosProgramTest, ReportsADosBoxThatIsMissingOrFails) {
  // An editor's buffer, swapped out around every DOSBox run.
  std::unique_ptr<TMemoryBlock> buffer = TMemoryBlock::Allocate(65520, 65520);
  for (size_t i = 0; i < 65520; ++i) buffer->Data()[i] = static_cast<uint8_t>(i * 7 + i / 253);
  std::vector<uint8_t> saved(buffer->Data(), buffer->Data() + 65520);
  struct Case {
    std::string DosBox;
    int Result;
    std::string Line;
  } cases[] = {
      {Scratch.Path() + "missing/dosbox", exLoadFailed + 2,
       "DOSBox nicht gefunden: VARNO_DOSBOX nennt \"" + Scratch.Path() + "missing/dosbox\", das es nicht gibt."},
      {Scratch.Write("plain", "#!/bin/sh\n", 0644), exLoadFailed + 5,
       "DOSBox (" + Scratch.Path() + "plain) ließ sich nicht starten."},
      {Scratch.Script("exits0", "exit 0"), exDosBoxFailed, "DOSBox ist beendet, ohne das DOS-Programm zu starten."},
      {Scratch.Script("exits1", "exit 1"), exDosBoxFailed, "DOSBox ist beendet, ohne das DOS-Programm zu starten."},
      {Scratch.Script("fails", "dir=${3%/*}; echo START > \"$dir/io/START.TXT\"; echo 'Exit to error: CPU'; exit 0"),
       exDosBoxFailed, "DOSBox ist abgebrochen, bevor das DOS-Programm endete."},
      {Scratch.Script("dies", "dir=${3%/*}; echo START > \"$dir/io/START.TXT\"; exit 2"), exDosBoxFailed,
       "DOSBox ist abgebrochen, bevor das DOS-Programm endete."},
      {Scratch.Script("crashes", "ulimit -c 0\nkill -SEGV $$"), exSignal + SIGSEGV,
       "DOSBox ist mit dem Signal 11 (SIGSEGV) abgebrochen."},
      {Scratch.Script("stopped", "kill -INT $$"), exBreak, ""},
      {Scratch.Script("closed", "dir=${3%/*}; echo START > \"$dir/io/START.TXT\"; echo 'SHELL:Redirect'"), exBreak,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.DosBox);
    Env.Set("VARNO_DOSBOX", c.DosBox);
    std::string output;
    EXPECT_EQ(RunCaptured("TASM.COM", " /t" + Kurs + "HELLO.ASM", output), c.Result);
    EXPECT_EQ(output, c.Line.empty() ? "" : ToCp437(c.Line) + "\r\n");
    EXPECT_TRUE(Scratch.Entries("tmp").empty());
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), buffer->Data()));
  }

  Env.Unset("VARNO_DOSBOX");
  Env.Set("PATH", Scratch.MakeDir("bin"));
  std::string output;
  EXPECT_EQ(RunCaptured("TASM.COM", "", output), exLoadFailed + 2);
  EXPECT_EQ(output, ToCp437("DOSBox nicht gefunden: kein \"dosbox\" im PATH. Bitte DOSBox installieren oder "
                            "VARNO_DOSBOX setzen.") +
                        "\r\n");
}

TEST_F(DosProgramTest, StartsTheKeptDosBoxWindowlessFromAPrivateDirectory) {
  // The stand-in records how it was started and what the run's files say,
  // and ends without taking the job.
  std::string record = Scratch.Path() + "record";
  Env.Set("VARNO_DOSBOX", Scratch.Script("dosbox", "conf=$3; dir=${conf%/*}\n"
                                                    "{ echo \"$1 $2 ${3##*/}\"; echo \"$SDL_VIDEODRIVER $SDL_AUDIODRIVER\"\n"
                                                    "  stat -c %a \"$dir\"; readlink /proc/$$/fd/0\n"
                                                    "  [ \"$(cut -d' ' -f5 /proc/$$/stat)\" = $$ ] && echo own group\n"
                                                    "  cat \"$conf\" \"$dir/io/LOOP.BAT\" \"$dir/io/JOB.BAT\"\n"
                                                    "  readlink \"$dir/C\" \"$dir/D\"; } > " +
                                                        record + "\necho MIXER:No Sound Mode Selected."));
  Env.Set("DISPLAY", ":0");
  std::string output;
  EXPECT_EQ(RunCaptured("TASM.COM", " /t" + Kurs + "HELLO.ASM,,,; 100%", output), exDosBoxFailed);
  std::string seen = Scratch.Read("record");
  std::string work, kurs;
  ASSERT_EQ(PosixFileSystem().RealPath(Work, work), 0);
  ASSERT_EQ(PosixFileSystem().RealPath(Kurs, kurs), 0);
  for (const std::string& part :
       {std::string("-noconsole -conf dosbox.conf\ndummy dummy\n700\n/dev/null\nown group\n"),
        std::string("nosound=true\n"), std::string("cycles=max\n"), std::string("MOUNT Y \""),
        std::string("SET VARNORC=0\nCALL Y:\\LOOP.BAT\nEXIT\n"),
        std::string(":NEXT\r\nY:\\VARNOJOB.COM\r\nIF ERRORLEVEL 1 GOTO END\r\nCALL Y:\\JOB.BAT\r\nGOTO NEXT\r\n"),
        std::string("Y:\r\nMOUNT C \""), std::string("SET VARNORC=\r\n"),
        std::string(">Y:\\OUT.TXT C:\\TASM.COM /tD:\\HELLO.ASM,,,; 100%%\r\n"),
        std::string("IF ERRORLEVEL 255 SET VARNORC=255\r\nECHO %VARNORC%>Y:\\RC.TXT\r\n"),
        work + "\n" + kurs + "\n"})
    EXPECT_NE(seen.find(part), std::string::npos) << part << "\nin\n" << seen;
  EXPECT_EQ(output.find("MIXER"), std::string::npos);
}

TEST_F(DosProgramTest, OnATerminalTheWindowFollowsTheDisplay) {
  // The stand-in records how it was asked to show the program and what
  // its start-up calls (a window: a DOSBox of the run's own; none: the
  // kept one's loop), fails as DOSBox does when the display it is to use
  // is out of reach (":99"), and, like a program, writes code page 437
  // text to the output file when it has one.
  Env.Set("VARNO_DOSBOX",
          Scratch.Script("dosbox", "dir=${3%/*}\n"
                                   "echo \"[$SDL_VIDEODRIVER] $(grep -o 'Y:\\\\[A-Z]*\\.BAT' \"$3\")\" >> " + Scratch.Path() +
                                       "record\n"
                                   "if [ \"$SDL_VIDEODRIVER\" = x11 ] && [ \"$DISPLAY\" = :99 ]; then\n"
                                   "  echo \"Exit to error: Can't init SDL No available video device\"; exit 0; fi\n"
                                   "echo START > \"$dir/io/START.TXT\"\n"
                                   "grep -qs OUT.TXT \"$dir/io/RUN.BAT\" \"$dir/io/JOB.BAT\" && printf 'Gr\\201\\341e\\r\\n' > \"$dir/io/OUT.TXT\"\n"
                                   "echo 0 > \"$dir/io/RC.TXT\""));
  struct Case {
    const char* Display;
    const char* Wayland;
    const char* Drivers;
    std::string Output;
  } cases[] = {
      {":0", nullptr, "[x11] Y:\\RUN.BAT\n", ""},
      {nullptr, "wayland-0", "[x11] Y:\\RUN.BAT\n", ""},
      {nullptr, nullptr, "[dummy] Y:\\LOOP.BAT\n", "Grüße\r\n"},  // code page 437 shown
      {":99", nullptr, "[x11] Y:\\RUN.BAT\n[dummy] Y:\\LOOP.BAT\n",
       "DOSBox erreicht keinen Bildschirm (DISPLAY=:99); das Programm läuft ohne Fenster, ohne Tastatur.\r\n"
       "Grüße\r\n"},  // the terminal gets its own characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Drivers);
    std::filesystem::remove(Scratch.Path() + "record");
    c.Display ? Env.Set("DISPLAY", c.Display) : Env.Unset("DISPLAY");
    c.Wayland ? Env.Set("WAYLAND_DISPLAY", c.Wayland) : Env.Unset("WAYLAND_DISPLAY");
    TPty pty;
    ASSERT_TRUE(pty.Ok);
    // The terminal's own line discipline would turn LF into CR LF.
    termios modes;
    tcgetattr(pty.Slave, &modes);
    cfmakeraw(&modes);
    tcsetattr(pty.Slave, TCSANOW, &modes);
    int result;
    {
      TStandardOutputToFile toTerminal(pty.Slave);
      result = Run("TASM.COM", "");
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Scratch.Read("record"), c.Drivers);
    EXPECT_EQ(pty.Drain(), c.Output);
  }
}

// Runs through the real DOSBox with programs built by NASM.
class DosBoxRunTest : public DosProgramTest {
 protected:
  void SetUp() override {
    if (!IsOnPath("dosbox") || !IsOnPath("nasm"))
      GTEST_SKIP() << "DOSBox or NASM is not installed; scripts/ensure-deps.sh test installs both";
    DosProgramTest::SetUp();
    Env.Unset("VARNO_DOSBOX");
  }
  void TearDown() override {
    // GoogleTest calls TearDown after a skipped SetUp too; the base checks would then look at
    // directories that were never made.
    if (!IsSkipped()) DosProgramTest::TearDown();
  }
  std::string Assembled(const std::string& source, const std::string& output,
                        const std::vector<std::string>& defines = {}) {
    std::string path = Scratch.Path() + output;
    EXPECT_TRUE(AssembleDosProgram(source, path, defines)) << source;
    return path;
  }
};

TEST_F(DosBoxRunTest, StandInAssemblerGetsItsTailTranslatedAndEndsWithItsCode) {
  // The last as a COM image named TASM.EXE, which DOS loads as such.
  for (int code : {0, 1, 255}) {
    SCOPED_TRACE(code);
    Assembled("tasm_standin.asm", code == 255 ? "work/TASM.EXE" : "work/TASM.COM",
              {"-DEXITCODE=" + std::to_string(code)});
    std::string output;
    EXPECT_EQ(RunCaptured(code == 255 ? "TASM.EXE" : "TASM", " /a /w0 /e /l /os /zi /t" + Kurs + "HELLO.ASM,,,;",
                          output),
              code);
    EXPECT_EQ(output, "[ /a /w0 /e /l /os /zi /tD:\\HELLO.ASM,,,;]\r\n"
                      "**Error** D:\\HELLO.ASM(7) Illegal instruction\r\n");
  }
}

TEST_F(DosBoxRunTest, ExeFromPathKeepsALinkerTailAsItIs) {
  // The tool's directory name is data, however a shell would read it.
  const std::string tools = "b p \"q\" $(touch x) 100%";
  Scratch.MakeDir(tools);
  Assembled("tasm_standin.asm", tools + "/TLINK.EXE", {"-DEXE", "-DEXITCODE=3"});
  Scratch.Write("work/HELLO.OBJ", "");
  Env.Set("PATH", Scratch.Path() + tools + ":/usr/bin:/bin");
  EXPECT_EQ(Run("TLINK.EXE", " /t/x /m/x/l/s/v/i HELLO.OBJ,,,,,; >LINK.TXT"), 3);
  EXPECT_EQ(Scratch.Read("work/LINK.TXT"),
            "[ /t/x /m/x/l/s/v/i HELLO.OBJ,,,,,;]\r\n**Error** HELLO.OBJ(7) Illegal instruction\r\n");
  // Percent signs and a quoted bar reach the program as they are.
  EXPECT_EQ(Run("TLINK", " 100% %PATH% \"a | b\" >LINK.TXT"), 3);
  EXPECT_EQ(Scratch.Read("work/LINK.TXT"), "[ 100% %PATH% \"a | b\"]\r\n");
  EXPECT_FALSE(Scratch.Exists("work/x"));
}

TEST_F(DosBoxRunTest, StandardInputComesFromItsRedirection) {
  Assembled("copy_input.asm", "work/COPY.COM");
  std::string input = "line 1\r\nline 2 with 100%\r\n\r\n";
  Scratch.Write("work/IN.TXT", input);
  EXPECT_EQ(Run("COPY.COM", " <IN.TXT >OUT.TXT"), 0);
  EXPECT_EQ(Scratch.Read("work/OUT.TXT"), input);
}

// Ctrl+C reaches the runner, as the terminal sends it to the runner's
// process group; the kept DOSBox has a group of its own and gets it from
// the runner.
TEST_F(DosBoxRunTest, InterruptEndsAProgramThatWaitsForKeys) {
  Assembled("wait_key.asm", "work/WAIT.COM");
  std::atomic<bool> done = false;
  std::thread interrupter([&] {
    // DOSBox is interrupted once its batch file has started the program.
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      bool started = false;
      for (const auto& entry : std::filesystem::directory_iterator(Tmp))
        started = started || std::filesystem::exists(entry.path() / "io" / "START.TXT");
      if (!started) continue;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      kill(getpid(), SIGINT);
    }
  });
  std::string output;
  EXPECT_EQ(RunCaptured("WAIT.COM", "", output), exBreak);
  done = true;
  interrupter.join();
  EXPECT_EQ(output, "");
  EXPECT_TRUE(ChildrenNamed("dosbox").empty());
}

// The DOS clock's time of day in seconds, from "HH:MM:SS", against the
// host's: how far apart, across midnight too.
int SecondsApart(const std::string& dosTime) {
  int h = 0, m = 0, sec = 0;
  std::sscanf(dosTime.c_str(), "%d:%d:%d", &h, &m, &sec);
  time_t now = std::time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  int apart = std::abs((h * 3600 + m * 60 + sec) - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec));
  return std::min(apart, 86400 - apart);
}

// One runner keeps its DOSBox: the same DOSBox serves the later runs, each
// with the drives of its own and the host's clock, from a directory in
// XDG_RUNTIME_DIR while nothing stays in TMP; a program that stays
// resident costs the instance, and the runner's end ends it.
TEST_F(DosBoxRunTest, TheKeptDosBoxServesLaterRunsAsAFreshOneWould) {
  std::string runtime = Scratch.MakeDir("run");
  chmod(runtime.c_str(), 0700);
  Env.Set("XDG_RUNTIME_DIR", runtime.substr(0, runtime.size() - 1));
  Assembled("copy_input.asm", "work/COPY.COM");
  Assembled("dos_clock.asm", "work/CLOCK.COM");
  Assembled("stay_resident.asm", "work/TSR.COM");
  Scratch.MakeDir("a");
  Scratch.MakeDir("b");
  Scratch.Write("a/EINS.TXT", "eins\r\n");
  Scratch.Write("b/zwei.txt", "zwei\r\n");
  {
    TExecRunner runner(Services);
    auto run = [&](const std::string& prog, const std::string& tail, std::string& output) {
      int result;
      {
        TStandardOutputToFile capture(Scratch.Path() + "INFO.DPA");
        result = runner.ExecSwap(prog, tail, kSwapAnywhere, 0xFFFF, true);
      }
      output = Scratch.Read("INFO.DPA");
      return result;
    };
    std::string output;
    EXPECT_EQ(run("COPY.COM", " " + Scratch.Path() + "a/EINS.TXT", output), 0);
    EXPECT_EQ(output, "eins\r\n");
    std::vector<pid_t> kept = ChildrenNamed("dosbox");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(Scratch.Entries("tmp").empty());
    EXPECT_EQ(Scratch.Entries("run").size(), 1u);

    // D: is another directory now, its file in lower case; a name that is
    // not there is not found, as in a fresh DOSBox.
    EXPECT_EQ(run("COPY.COM", " " + Scratch.Path() + "b/zwei.txt", output), 0);
    EXPECT_EQ(output, "zwei\r\n");
    EXPECT_EQ(run("COPY.COM", " EINS.TXT", output), 2);
    // Held stopped between runs, DOSBox does not keep DOS's clock.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(run("CLOCK.COM", "", output), 0);
    EXPECT_LE(SecondsApart(output), 1) << output;
    EXPECT_EQ(ChildrenNamed("dosbox"), kept);

    EXPECT_EQ(run("TSR.COM", "", output), 0);
    EXPECT_TRUE(ChildrenNamed("dosbox").empty());
    EXPECT_EQ(run("COPY.COM", " " + Scratch.Path() + "a/EINS.TXT", output), 0);
    EXPECT_EQ(output, "eins\r\n");
    std::vector<pid_t> next = ChildrenNamed("dosbox");
    EXPECT_EQ(next.size(), 1u);
    EXPECT_NE(next, kept);
  }
  EXPECT_TRUE(ChildrenNamed("dosbox").empty());
  EXPECT_TRUE(Scratch.Entries("run").empty());
}

}  // namespace
