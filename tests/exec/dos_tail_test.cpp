/*
 * Checks how host paths in a DOS program's command tail turn into drive-letter paths, and which
 * tails are refused. The fixture builds a scratch tree, starts the drive table with the work
 * directory as C:, and sends each tail through one helper that leaves its answer in shared
 * members. The table lasts for a whole test and gains a letter for each new directory a tail
 * names, so the letters expected late in a test depend on the tails before.
 */
#include "exec/dos_tail.h"

#include <gtest/gtest.h>

#include "exec_test_support.h"

namespace {

class DosTailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Work = Scratch.MakeDir("work");
    Kurs = Scratch.MakeDir("kurs");
    Scratch.MakeDir("my kurs");
    Scratch.MakeDir("work/sub");
    Scratch.Write("work/HELLO.OBJ", "");
    Scratch.Write("work/hello_world.asm", "");
    Scratch.Write("work/sub/hello.asm", "");
    Scratch.Write("kurs/HELLO.ASM", "");
    Scratch.Write("kurs/long_name.asm", "");
    Scratch.Write("my kurs/HELLO.ASM", "");
    ASSERT_EQ(PosixFileSystem().RealPath(Work, WorkReal), 0);
    Drives.Start(WorkReal);
  }

  int Translate(const std::string& tail) {
    return TranslateTail(PosixFileSystem(), tail, Drives, DosTail, Culprit);
  }
  // A letter without a drive gives an empty string, so comparing it with a real directory simply
  // fails.
  std::string HostDirOf(char letter) {
    for (const TDosDrive& drive : Drives.All())
      if (drive.Letter == letter) return drive.HostDir;
    return "";
  }

  TScratchDir Scratch;
  std::string Work, Kurs, WorkReal;
  TDosDrives Drives;
  std::string DosTail, Culprit;
};

TEST_F(DosTailTest, HostPathsBecomePathsOnTheirDrives) {
  // The scratch tree's own path may lie below a symbolic link; drives
  // hold canonical directories.
  std::string kursReal;
  ASSERT_EQ(PosixFileSystem().RealPath(Kurs, kursReal), 0);
  std::string root = Scratch.Path();
  struct Case {
    std::string Tail;
    std::string Expected;
  } cases[] = {
      {" /a /w0 /e /l /os /zi /t" + root + "kurs/HELLO.ASM,,,;", " /a /w0 /e /l /os /zi /tD:\\HELLO.ASM,,,;"},
      {" /t/x /m/x/l/s/v/i HELLO.OBJ,,,,,;", " /t/x /m/x/l/s/v/i HELLO.OBJ,,,,,;"},
      // Blanks inside a directory name, a name still to be written, the
      // directory itself, lower case.
      {" /t" + root + "my kurs/HELLO.ASM,,,;", " /tE:\\HELLO.ASM,,,;"},
      // Quotes that only served the host path go with it; others stay.
      {" /t\"" + root + "my kurs/HELLO.ASM\",,,;", " /tE:\\HELLO.ASM,,,;"},
      {" \"HELLO.OBJ\" \"x " + root + "kurs\"", " HELLO.OBJ \"x D:\\\""},
      {" " + root + "kurs/NEW.OBJ", " D:\\NEW.OBJ"},
      {" " + root + "kurs", " D:\\"},
      {" " + root + "kurs/hello.asm+" + root + "kurs/x.lst", " D:\\HELLO.ASM+D:\\X.LST"},
      {" " + WorkReal + "/HELLO.OBJ", " C:\\HELLO.OBJ"},
      {" /tsub/hello.asm,,,;", " /tF:\\HELLO.ASM,,,;"},
      {" ./HELLO.OBJ", " C:\\HELLO.OBJ"},
      // What DOSBox's shell does to a tail: a blank in front, none at the end.
      {"-vg " + root + "kurs/HELLO.ASM  ", " -vg D:\\HELLO.ASM"},
      {"\t/zi\t", " \t/zi"},
      {"", ""},
      {" 100% \"a | b\" /x/y/z", " 100% \"a | b\" /x/y/z"},
  };
  // The order of the rows matters: the first takes D: for kurs, the first with "my kurs" takes E:,
  // and sub/hello.asm takes F:. Moving a row can change the letters the others expect.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tail);
    EXPECT_EQ(Translate(c.Tail), 0) << Culprit;
    EXPECT_EQ(DosTail, c.Expected);
  }
  EXPECT_EQ(HostDirOf('C'), WorkReal);
  EXPECT_EQ(HostDirOf('D'), kursReal);
  // C: to F: and no more: kurs is named in several rows but keeps its one letter.
  EXPECT_EQ(Drives.All().size(), 4u);
}

TEST_F(DosTailTest, RefusesWhatDosCannotTake) {
  std::string root = Scratch.Path();
  struct Case {
    std::string Tail;
    int Result;
    std::string Culprit;
  } cases[] = {
      {" /t" + root + "kurs/long_name.asm,,,;", exNotShortName, "long_name.asm"},
      {" /thello_world.asm,,,;", exNotShortName, "hello_world.asm"},
      {" " + root + "kurs/TOOLONGNAME.OBJ", exNotShortName, "TOOLONGNAME.OBJ"},
      {" a | b", exTailNotPassable, " a | b"},
      {" a\rb", exTailNotPassable, " a\rb"},
      {std::string(127, 'x'), exTailTooLong, " " + std::string(127, 'x')},
      {" " + std::string(126, 'x'), exTailTooLong, " " + std::string(126, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tail);
    EXPECT_EQ(Translate(c.Tail), c.Result);
    EXPECT_EQ(Culprit, c.Culprit);
  }
  // 126 characters, blank included, are the longest tail accepted; the last row above, with 127,
  // is the shortest refused.
  EXPECT_EQ(Translate(" " + std::string(125, 'x')), 0);
  EXPECT_EQ(DosTail.size(), 126u);
}

TEST_F(DosTailTest, RunsOutOfDriveLetters) {
  std::string tail;
  // C: is taken, so d0 to d20 get D: to X: and d21 finds none. Those 21 names alone make 21 * 9 =
  // 189 characters as " D:\A.OBJ", so the missing letter has to be reported ahead of the excess
  // length.
  for (int i = 0; i < 22; ++i) tail += " " + Scratch.MakeDir("d" + std::to_string(i)) + "A.OBJ";
  EXPECT_EQ(Translate(tail), exNoDriveLetter);
  ASSERT_EQ(Drives.All().size(), 22u);
  EXPECT_EQ(Drives.All().back().Letter, 'X');
  // A directory that already has a drive is still found when the table is full.
  EXPECT_EQ(Drives.LetterFor(WorkReal), 'C');
}

}  // namespace
