/*
 * Registers fake editor texts, runs the rescue in a child process and checks the files written and
 * the report. A text is registered with a callback and a pointer to its file name; the rescue asks
 * the callback for the two halves and writes them next to the named file, or into the working
 * directory if there is no name. The report is written after the texts are unregistered, and the
 * parent reads it back.
 */
#include "platform/dos/text_rescue.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/child_process.h"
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

// The rescue runs once per process: each case gets a child of its own.
// Returns what the report said.
std::string RescueInChild(std::vector<TFakeText>& texts, size_t expectedWritten, const std::string& dir) {
  std::string reportPath = dir + "/report.txt";
  // The codes 90 to 92 show which step failed. Registration happens in the child, so the parent's
  // own state stays untouched.
  int code = RunInChild([&] {
    // Texts without a file name land in the working directory, which must be the test's own.
    TChangeDir cwd(dir);
    for (TFakeText& t : texts)
      if (!RegisterRescueText(&t, SourceOf, &t.FileName)) return 90;
    if (RescueTexts() != expectedWritten) return 91;
    if (RescueTexts() != 0) return 92;  // once only
    for (TFakeText& t : texts) UnregisterRescueText(&t);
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

TEST(TextRescue, ModifiedTextsGoBesideTheirFilesNeverOverAnything) {
  TTempDir dir;
  std::string prog = dir.Write("PROG.ASM", "the file\r\n");
  std::string lf = dir / "LF.ASM", gap = dir / "GAP.ASM";
  dir.Write("LF.ASM.save", "an earlier rescue");
  std::vector<TFakeText> texts = {
      {"mov ax,1\r", "\nret\r\n", true, false, prog},
      {"a\r\nb", "\r\nc\r", true, true, lf},          // CR LF back to LF, a lone CR stays
      {"x\r", "\ny\r", true, true, gap},              // CR LF across the gap
      {"untitled", " text", true, false, ""},
      {"untitled too", "", true, false, ""},
      {"unchanged", "", false, false, dir / "SAME.ASM"},
  };
  std::string report = RescueInChild(texts, 5, dir.Path());
  // Without LfOnly the halves are joined byte for byte.
  EXPECT_EQ(TTempDir::Read(prog + ".save"), "mov ax,1\r\nret\r\n");
  EXPECT_EQ(TTempDir::Read(prog), "the file\r\n");
  EXPECT_EQ(TTempDir::Read(lf + ".save"), "an earlier rescue");
  // "a CR LF b" and "CR LF c CR" become "a LF b LF c CR". The name ending in ".save" was taken, so
  // the number 1 is added.
  EXPECT_EQ(TTempDir::Read(lf + ".save.1"), "a\nb\nc\r");
  // The CR ends the first half and its LF begins the second, so the conversion has to look across
  // the gap before it drops the CR.
  EXPECT_EQ(TTempDir::Read(gap + ".save"), "x\ny\r");
  EXPECT_EQ(TTempDir::Read(dir / "varno.save"), "untitled text");
  EXPECT_EQ(TTempDir::Read(dir / "varno.save.1"), "untitled too");
  EXPECT_FALSE(std::filesystem::exists(dir / "SAME.ASM.save"));
  EXPECT_EQ(report, "VARNO: ungesicherter Text gerettet in " + prog + ".save\n" +
                        "VARNO: ungesicherter Text gerettet in " + lf + ".save.1\n" +
                        "VARNO: ungesicherter Text gerettet in " + gap + ".save\n" +
                        "VARNO: ungesicherter Text gerettet in varno.save\n" +
                        "VARNO: ungesicherter Text gerettet in varno.save.1\n");
}

TEST(TextRescue, ATextThatCannotBeWrittenIsReportedAndLeavesNoFile) {
  TTempDir dir;
  // The directory MISSING does not exist, so the file cannot be created, and the expected count is
  // 0.
  std::vector<TFakeText> texts = {{"text", "", true, false, dir / "MISSING/PROG.ASM"}};
  std::string report = RescueInChild(texts, 0, dir.Path());
  EXPECT_EQ(report, "VARNO: ungesicherter Text von " + dir / "MISSING/PROG.ASM" + " konnte nicht gerettet werden\n");
}

// The next start names the latest rescue, also when the first was removed.
TEST(TextRescue, LatestRescueIsFoundAcrossGaps) {
  TTempDir dir;
  std::string prog = dir / "PROG.ASM";
  EXPECT_EQ(LatestRescueFile(prog), "");
  dir.Write("PROG.ASM.save", "first");
  EXPECT_EQ(LatestRescueFile(prog), prog + ".save");
  // Number 1 is missing from the start and the plain ".save" goes next, so a search that stops at
  // the first free name would find nothing.
  dir.Write("PROG.ASM.save.2", "third");
  std::filesystem::remove(prog + ".save");
  EXPECT_EQ(LatestRescueFile(prog), prog + ".save.2");
}

}  // namespace
