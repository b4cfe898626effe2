// ExecSwap's swapping: the editors' buffers leave memory for the child
// and come back unchanged, and nothing of the swap storage outlives a run.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "exec/exec_result.h"
#include "exec/exec_swap.h"
#include "platform/dos/memory_block.h"
#include "runner_test.h"

namespace {

// Gives each test two blocks with known contents, a copy of both to compare with, and a child that
// reports the swap directory.
class SwappingTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    for (int i = 0; i < 2; ++i) {
      // 65520 bytes are 4095 full paragraphs of 16 bytes, the size that kImageBytes counts on.
      Blocks.push_back(TMemoryBlock::Allocate(65520, 65520));
      // The factor differs by block and j / 251 shifts the 256-byte rhythm, so exchanged blocks or
      // a piece displaced by 256 bytes do not match: in block 0, byte 0 is 0 but byte 256 is 1.
      for (size_t j = 0; j < 65520; ++j) Blocks[i]->Data()[j] = static_cast<uint8_t>(j * (i + 3) + j / 251);
      Saved.emplace_back(Blocks[i]->Data(), Blocks[i]->Data() + 65520);
    }
    // The child records what lies in the swap directory while it runs.
    Scratch.Write("work/LOOK.EXE",
                  "#!/bin/sh\ncd \"$TMP\" && for f in * .*; do [ -f \"$f\" ] && "
                  "stat -c '%a %s %n' \"$f\"; done > " + Work + "SEEN\nexit 4\n",
                  0755);
  }

  bool BlocksIntact() const {
    for (size_t i = 0; i < Blocks.size(); ++i)
      if (!std::equal(Saved[i].begin(), Saved[i].end(), Blocks[i]->Data())) return false;
    return true;
  }
  std::string Seen() { return Scratch.Read("work/SEEN"); }

  std::vector<std::unique_ptr<TMemoryBlock>> Blocks;
  std::vector<std::vector<uint8_t>> Saved;
};

// Two blocks of 4095 paragraphs, each with its descriptor paragraph.
constexpr int kImageBytes = 2 * (4095 + 1) * 16;

// Looks at the IDE's side just before the child starts.
class TPeekingLauncher : public TProcessLauncher {
 public:
  explicit TPeekingLauncher(std::function<void()> peek) : Peek_(std::move(peek)) {}
  // The peek has to come first: once the real launcher returns, the child has already ended.
  TChildOutcome Run(const TChildSpec& spec) override {
    Peek_();
    return PosixProcessLauncher().Run(spec);
  }

 private:
  std::function<void()> Peek_;
};

TEST_F(SwappingTest, SwapsToAFileThatNoRunLeavesBehind) {
  bool released = false;
  TPeekingLauncher launcher([&] {
    // The fill pattern is not all zeros, so reading zeros here shows that the block gave up its
    // contents before the launch.
    released = std::all_of(Blocks[1]->Data(), Blocks[1]->Data() + 65520, [](uint8_t b) { return b == 0; });
  });
  Services.Launcher = &launcher;
  EXPECT_EQ(Run("LOOK", ""), 4);
  EXPECT_TRUE(released);
  std::string seen = Seen();
  // The image is 2 * 4096 * 16 = 131072 bytes, and the full size is there while the child runs.
  // Mode 600 keeps the texts from other users.
  EXPECT_TRUE(seen.starts_with("600 " + std::to_string(kImageBytes) + " varno-swap-")) << seen;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n'), 1);
  EXPECT_TRUE(Scratch.Entries("tmp").empty());
  EXPECT_TRUE(BlocksIntact());
}

TEST_F(SwappingTest, OldSystemsNameTheFileFromTheTemplate) {
  // Version 2.11 leads to template names instead of varno-swap- ones. The two empty files take the
  // first two names, so the swap file must become AAC and both must outlive the run.
  System.VersionValue = {2, 11};
  Scratch.Write("tmp/$$AAAAAA.AAA", "");
  Scratch.Write("tmp/$$AAAAAA.AAB", "");
  EXPECT_EQ(Run("LOOK", ""), 4);
  EXPECT_EQ(Seen(), "644 0 $$AAAAAA.AAA\n644 0 $$AAAAAA.AAB\n600 " + std::to_string(kImageBytes) +
                        " $$AAAAAA.AAC\n");
  EXPECT_EQ(Scratch.Entries("tmp"), (std::set<std::string>{"$$AAAAAA.AAA", "$$AAAAAA.AAB"}));
  EXPECT_TRUE(BlocksIntact());
}

TEST_F(SwappingTest, UsesExpandedOrExtendedMemoryFirst) {
  // With EMS installed XMS is not asked for storage at all; without it XMS takes the image. In
  // both rounds no file appears.
  for (bool withEms : {true, false}) {
    SCOPED_TRACE(withEms ? "EMS" : "XMS");
    TFakeEms ems;
    TFakeXms xms;
    ems.Installed = withEms;
    Services.Ems = &ems;
    Services.Xms = &xms;
    EXPECT_EQ(Run("LOOK", ""), 4);
    EXPECT_EQ(Seen(), "");
    EXPECT_EQ(ems.Allocations, withEms ? 1 : 0);
    EXPECT_EQ(xms.Allocations, withEms ? 0 : 1);
    EXPECT_EQ(ems.LiveHandles + xms.LiveHandles, 0);
    EXPECT_TRUE(BlocksIntact());
  }
}

TEST_F(SwappingTest, EnoughFreeMemoryRunsTheChildUnswapped) {
  // The child runs unswapped only if more is free than it needs: with 0x1000 paragraphs free, a
  // need of 0x0FFF stays in memory, while a need of exactly 0x1000 swaps.
  System.FreeParagraphs = 0x1000;
  EXPECT_EQ(Run("LOOK", "", kSwapAnywhere, 0x0FFF), 4);
  EXPECT_EQ(Seen(), "");
  EXPECT_EQ(Run("LOOK", "", kSwapAnywhere, 0x1000), 4);
  EXPECT_NE(Seen(), "");
}

TEST_F(SwappingTest, FailuresBeforeTheChildLeaveNothingBehind) {
  TFakeEms failingEms;
  failingEms.FailingMap = 2;
  TFailingFileService shortDisk;
  // Less than the 131072 bytes of the image, so writing starts and then breaks off. The file size
  // limit of 65536 in the table strikes earlier, while the file is being extended, and therefore
  // gives exNoSwapTarget.
  shortDisk.WritableBytes = 40000;
  TRestrictedFileSystem noSwapDir;
  for (const std::string& dir : {Tmp, Work, std::string("/")}) noSwapDir.ReadOnly(dir);

  struct Case {
    const char* What;
    TEmsManager* Ems;
    TFileService* Files;
    TFileSystem* FileSystem;
    rlim_t FileSizeLimit;
    const char* CmdLine;
    // A failed redirection adds the error number to exRedirectionFailed, here 2 for a file not
    // found.
    int Result;
  } cases[] = {
      {"no swap directory", nullptr, nullptr, &noSwapDir, 0, "", exNoSwapTarget},
      {"full disk on pre-extension", nullptr, nullptr, nullptr, 65536, "", exNoSwapTarget},
      {"full disk while writing", nullptr, &shortDisk, nullptr, 0, "", exSwapWriteFailed},
      {"EMS mapping fails", &failingEms, nullptr, nullptr, 0, "", exSwapWriteFailed},
      {"missing input file", nullptr, nullptr, nullptr, 0, "<MISSING.TXT", exRedirectionFailed + 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Services is put back after each case, so a failing service of one case cannot cause the
    // result of the next.
    TExecServices defaults = Services;
    if (c.Ems) Services.Ems = c.Ems;
    if (c.Files) Services.Files = c.Files;
    if (c.FileSystem) Services.FileSystem = c.FileSystem;
    {
      // The inner block destroys the limit before the checks; a FileSizeLimit of 0 means that none
      // is set.
      std::optional<TFileSizeLimit> limit;
      if (c.FileSizeLimit) limit.emplace(c.FileSizeLimit);
      EXPECT_EQ(Run("LOOK", c.CmdLine), c.Result);
    }
    Services = defaults;
    EXPECT_FALSE(Scratch.Exists("work/SEEN"));
    EXPECT_TRUE(Scratch.Entries("tmp").empty());
    EXPECT_TRUE(BlocksIntact());
  }
  EXPECT_EQ(failingEms.LiveHandles, 0);
}

TEST_F(SwappingTest, TheChildSeesNoDescriptorBeyondTheStandardOnes) {
  // A test runner may start the test without standard input.
  for (int fd = 0; fd < 3; ++fd)
    if (fcntl(fd, F_GETFD) < 0) open("/dev/null", O_RDWR);
  int leaky = open((Work + "LOOK.EXE").c_str(), O_RDONLY);  // deliberately without O_CLOEXEC
  // open returns the lowest free number, so with 0 to 2 filled above this one lies beyond the
  // standard descriptors.
  ASSERT_GE(leaky, 3);
  // ls itself holds one more descriptor for the directory it lists.
  EXPECT_EQ(Run("/bin/ls", "-1 /proc/self/fd >FDS"), 0);
  close(leaky);
  // An inherited descriptor would push the one of ls further up and add a line, such as 4.
  EXPECT_EQ(Scratch.Read("work/FDS"), "0\n1\n2\n3\n");
}

volatile sig_atomic_t gEndSignalSeen = 0;

TEST_F(SwappingTest, AnEndingSignalDuringTheChildHangsItUpAndComesAfterTheSwapIn) {
  // exec replaces the shell, so the hangup reaches the sleeping process itself and no sleep is
  // left over.
  Scratch.Write("work/HANG.EXE", "#!/bin/sh\nexec sleep 20\n", 0755);
  struct sigaction note{}, old{};
  note.sa_handler = [](int sig) { gEndSignalSeen = sig; };
  sigemptyset(&note.sa_mask);
  sigaction(SIGTERM, &note, &old);
  pid_t self = getpid();
  pid_t sender = fork();
  if (sender == 0) {
    // Gives the child time to start, well within its 20 seconds of sleep.
    usleep(300 * 1000);
    kill(self, SIGTERM);
    // _exit skips the exit handlers and buffers that the forked copy shares with the test program.
    _exit(0);
  }
  // The result names the signal that ended the child, SIGHUP, and not the SIGTERM that was sent to
  // this process.
  EXPECT_EQ(Run("HANG", ""), exSignal + SIGHUP);
  waitpid(sender, nullptr, 0);
  EXPECT_EQ(gEndSignalSeen, SIGTERM) << "the IDE hears of the signal once the child has ended";
  EXPECT_TRUE(Scratch.Entries("tmp").empty());
  EXPECT_TRUE(BlocksIntact());
  sigaction(SIGTERM, &old, nullptr);
}

TEST_F(SwappingTest, AChangedByteInTheSwapFileIsCaughtAndTheFileKept) {
  // The child changes one byte of the first block in the swap file.
  Scratch.Write("work/FLIP.EXE",
                "#!/bin/sh\ncd \"$TMP\" && for f in varno-swap-*; do "
                "printf Z | dd of=\"$f\" bs=1 seek=100 conv=notrunc 2>/dev/null; done\n",
                0755);
  // EXPECT_EXIT runs the statement in a process of its own, so the exit with 255 does not end the
  // tests, and the file it leaves can be examined here.
  EXPECT_EXIT(Run("FLIP", "", swFile), testing::ExitedWithCode(255), "varno-texte-");
  std::set<std::string> left = Scratch.Entries("tmp");
  ASSERT_EQ(left.size(), 1u);
  std::string kept = Scratch.Read("tmp/" + *left.begin());
  ASSERT_EQ(kept.size(), static_cast<size_t>(kImageBytes));
  EXPECT_EQ(kept[100], 'Z');
  // The image starts with the 16-byte descriptor, so file byte 101 is byte 85 of block 0, and the
  // changed byte 100 is byte 84.
  EXPECT_EQ(static_cast<uint8_t>(kept[101]), Saved[0][85]) << "the rest as it was swapped out";
}

void SayTerminalRestored() { fputs("terminal restored\n", stderr); }

TEST_F(SwappingTest, AFailedReadBackEndsTheIdeWithCode255) {
  TFailingFileService unreadable;
  // Past the 65536 bytes of the first block and its descriptor, so the read back fails within the
  // second block.
  unreadable.ReadableBytes = 70000;
  TFakeXms xms;
  xms.FailingMove = 5;
  // Set before EXPECT_EXIT, whose process inherits it; the pattern below wants its output ahead of
  // the message about the texts.
  SetSwapInFailureHook(SayTerminalRestored);
  for (int target : {swFile, swXms}) {
    SCOPED_TRACE(target);
    Services.Files = &unreadable;
    Services.Xms = &xms;
    // A swap file holds the only copy of the texts: it stays, under a name
    // that says so, and the user is told where once the terminal is back.
    EXPECT_EXIT(Run("LOOK", "", target), testing::ExitedWithCode(255),
                target == swFile ? "terminal restored.*Texte.*varno-texte-[0-9]+\\.swap" : "terminal restored");
    std::set<std::string> left = Scratch.Entries("tmp");
    if (target == swFile) {
      ASSERT_EQ(left.size(), 1u);
      EXPECT_TRUE(left.begin()->starts_with("varno-texte-")) << *left.begin();
      // The kept file has to go, or the XMS round would find it in tmp.
      std::filesystem::remove(Tmp + *left.begin());
    } else {
      EXPECT_TRUE(left.empty());
    }
  }
  // The hook outlives the fixture, so it is cleared for the tests that follow.
  SetSwapInFailureHook(nullptr);
}

}  // namespace
