/*
 * Runs TakeStartupFiles over a table of command lines and compares the source and error file names
 * it derives; a missing file or a second argument leaves both empty.
 */
#include "app/startup_files.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

TEST(StartupFiles, CommandLineRules) {
  TTempDir dir;
  // The names in the table are relative, so the directory holding the files must be current before
  // the loop.
  TChangeDir cd(dir.Path());
  dir.Write("PROG.ASM", "");
  dir.Write("PROG.TXT", "");
  dir.Write("MY.DIR/PROG", "");
  dir.Write("lower.asm", "");

  struct TCase {
    std::vector<std::string> Args;
    std::string Source, Error;
  } cases[] = {
      {{}, "", ""},
      {{"PROG"}, "PROG.ASM", "PROG.ERR"},
      {{"PROG.TXT"}, "PROG.TXT", "PROG.ERR"},
      {{"MY.DIR/PROG"}, "MY.DIR/PROG", "MY.DIR/PROG.ERR"},  // the directory's dot keeps the name
      {{"MISSING"}, "", ""},
      {{"PROG", "PROG.TXT"}, "", ""},
      {{"LOWER.ASM"}, "lower.asm", "lower.ERR"},  // found without regard to case
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args.empty() ? "(none)" : c.Args[0]);
    TStartupFiles f = TakeStartupFiles(c.Args);
    EXPECT_EQ(f.SourceFile, c.Source);
    EXPECT_EQ(f.ErrorFile, c.Error);
  }
}
