#include "platform/dos/text_rescue.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "support/child_process.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace {

// A text in two halves, as around an editor's gap.
struct TFakeText {
  std::string First, Second;
  bool Modified = true;
  bool LfOnly = false;
  std::string FileName;
};

// Returning false tells the rescue that there is nothing to save. The pointers lead into the
// fake's own strings, so the texts must neither move nor change until the rescue is done.
bool SourceOf(const void* owner, TRescueText& text) {
  const auto* fake = static_cast<const TFakeText*>(owner);
  if (!fake->Modified) return false;
  text.First = reinterpret_cast<const uint8_t*>(fake->First.data());
  text.FirstLength = fake->First.size();
  text.Second = reinterpret_cast<const uint8_t*>(fake->Second.data());
  text.SecondLength = fake->Second.size();
  text.LfOnly = fake->LfOnly;
  return true;
}

// The rescue runs once per process: each case gets a child of its own,
// limited to fileSizeLimit bytes per file when that is given (the
// limit's signal keeps its default action, as in the program).
// Returns what the report said.
std::string RescueInChild(std::vector<TFakeText>& texts, size_t expectedWritten, const std::string& dir,
                          rlim_t fileSizeLimit = RLIM_INFINITY) {
  std::string reportPath = dir + "/report.txt";
  int code = RunInChild([&] {
    TChangeDir cwd(dir);
    rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY}, limit{fileSizeLimit, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 93;
    for (TFakeText& t : texts)
      if (!RegisterRescueText(&t, SourceOf, &t.FileName)) return 90;
    if (RescueTexts() != expectedWritten) return 91;
    if (RescueTexts() != 0) return 92;  // once only
    for (TFakeText& t : texts) UnregisterRescueText(&t);
    if (::setrlimit(RLIMIT_FSIZE, &unlimited) != 0) return 94;
    // The report keeps its names after the texts are gone.
    int fd = ::open(reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ReportRescuedTexts(fd);
    ::close(fd);
    return 0;
  });
  EXPECT_EQ(code, 0);
  std::string report = TTempDir::Read(reportPath);
  std::filesystem::remove(reportPath);
  return report;
}

// The second places are scratch directories: no test writes into the
// real home or temporary directory.
class TextRescue : public ::testing::Test {
 protected:
  void SetUp() override {
    Home = Dir / "home";
    Tmp = Dir / "tmp";
    std::filesystem::create_directory(Home);
    std::filesystem::create_directory(Tmp);
    Env.Set("HOME", Home);
    Env.Set("TMPDIR", Tmp);
    Env.Unset("TMP");
    Env.Unset("TEMP");
  }
  TTempDir Dir;
  TEnvGuard Env;
  std::string Home, Tmp;
};

TEST_F(TextRescue, ModifiedTextsGoBesideTheirFilesNeverOverAnything) {
  std::string prog = Dir.Write("PROG.ASM", "the file\r\n");
  std::string lf = Dir / "LF.ASM", gap = Dir / "GAP.ASM";
  Dir.Write("LF.ASM.save", "an earlier rescue");
  std::vector<TFakeText> texts = {
      {"mov ax,1\r", "\nret\r\n", true, false, prog},
      {"a\r\nb", "\r\nc\r", true, true, lf},          // CR LF back to LF, a lone CR stays
      {"x\r", "\ny\r", true, true, gap},              // CR LF across the gap
      {"untitled", " text", true, false, ""},
      {"untitled too", "", true, false, ""},
      {"unchanged", "", false, false, Dir / "SAME.ASM"},
  };
  std::string report = RescueInChild(texts, 5, Dir.Path());
  EXPECT_EQ(TTempDir::Read(prog + ".save"), "mov ax,1\r\nret\r\n");
  EXPECT_EQ(TTempDir::Read(prog), "the file\r\n");
  EXPECT_EQ(TTempDir::Read(lf + ".save"), "an earlier rescue");
  EXPECT_EQ(TTempDir::Read(lf + ".save.1"), "a\nb\nc\r");
  EXPECT_EQ(TTempDir::Read(gap + ".save"), "x\ny\r");
  EXPECT_EQ(TTempDir::Read(Dir / "varno.save"), "untitled text");
  EXPECT_EQ(TTempDir::Read(Dir / "varno.save.1"), "untitled too");
  EXPECT_FALSE(std::filesystem::exists(Dir / "SAME.ASM.save"));
  EXPECT_EQ(report, "VARNO: ungesicherter Text gerettet in " + prog + ".save\n" +
                        "VARNO: ungesicherter Text gerettet in " + lf + ".save.1\n" +
                        "VARNO: ungesicherter Text gerettet in " + gap + ".save\n" +
                        "VARNO: ungesicherter Text gerettet in varno.save\n" +
                        "VARNO: ungesicherter Text gerettet in varno.save.1\n");
}

// Where the file's directory takes no rescue, the home directory does,
// then the temporary directory, under a name that tells where the text
// came from; the next start finds it there.
TEST_F(TextRescue, ATextThatCannotGoBesideItsFileGoesHomeThenToTheTemporaryDirectory) {
  std::string prog = Dir / "MISSING/PROG.ASM";
  std::string flat = (Dir / "MISSING/PROG.ASM").substr(1);
  for (char& c : flat)
    if (c == '/') c = '%';
  struct {
    std::string HomeValue;
    std::string Earlier;  // already in the home directory
    std::string Expected;
  } cases[] = {
      {Home, "", Home + "/" + flat + ".save"},
      {Home, Home + "/" + flat + ".save", Home + "/" + flat + ".save.1"},
      {Dir / "nohome", "", Tmp + "/" + flat + ".save"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    Env.Set("HOME", c.HomeValue);
    if (!c.Earlier.empty()) Dir.Write(c.Earlier.substr(Dir.Path().size() + 1), "an earlier rescue");
    std::vector<TFakeText> texts = {{"mov ax,", "1\r\n", true, false, prog}};
    std::string report = RescueInChild(texts, 1, Dir.Path());
    EXPECT_EQ(TTempDir::Read(c.Expected), "mov ax,1\r\n");
    struct stat info;
    ASSERT_EQ(::stat(c.Expected.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(report, "VARNO: ungesicherter Text gerettet in " + c.Expected + "\n");
    EXPECT_EQ(LatestRescueFile(prog), c.Expected);
    if (!c.Earlier.empty()) EXPECT_EQ(TTempDir::Read(c.Earlier), "an earlier rescue");
    std::filesystem::remove_all(Home);
    std::filesystem::remove_all(Tmp);
    std::filesystem::create_directory(Home);
    std::filesystem::create_directory(Tmp);
  }
}

// A write cut off by a full disk or the file-size limit leaves no file
// that could be taken for the whole text, in any place it tried.
TEST_F(TextRescue, ATextThatCannotBeWrittenAnywhereIsReportedAndLeavesNoFile) {
  std::string prog = Dir / "PROG.ASM";
  std::vector<TFakeText> texts = {{std::string(64, 'x'), "", true, false, prog}};
  std::string report = RescueInChild(texts, 0, Dir.Path(), 16);
  EXPECT_EQ(report, "VARNO: ungesicherter Text von " + prog + " konnte nicht gerettet werden\n");
  EXPECT_EQ(LatestRescueFile(prog), "");
  EXPECT_TRUE(std::filesystem::is_empty(Home));
  EXPECT_TRUE(std::filesystem::is_empty(Tmp));
}

// The next start names the latest rescue, also when the first was removed.
TEST_F(TextRescue, LatestRescueIsFoundAcrossGaps) {
  std::string prog = Dir / "PROG.ASM";
  EXPECT_EQ(LatestRescueFile(prog), "");
  Dir.Write("PROG.ASM.save", "first");
  EXPECT_EQ(LatestRescueFile(prog), prog + ".save");
  Dir.Write("PROG.ASM.save.2", "third");
  std::filesystem::remove(prog + ".save");
  EXPECT_EQ(LatestRescueFile(prog), prog + ".save.2");
}

}  // namespace
