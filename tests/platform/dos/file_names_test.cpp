/*
 * Checks the helpers that take a path apart, name a hidden file beside another one and choose a
 * directory for temporary files. The path tests work on strings alone, while the one for
 * TemporaryDirectory sets TMPDIR, TMP and TEMP to real entries of a scratch directory.
 */
#include "platform/dos/file_names.h"

#include <gtest/gtest.h>

#include "platform/dos/temporary_dir.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace {

TEST(SplitPath, DirKeepsItsSeparatorSoThatDirAndNameMakeThePath) {
  struct {
    const char* Path;
    const char* Dir;
    const char* Name;
    const char* DosDir;  // where "\" counts too
  } rows[] = {
      {"/home/ada/HELLO.ASM", "/home/ada/", "HELLO.ASM", "/home/ada/"},
      {"/HELLO.ASM", "/", "HELLO.ASM", "/"},
      {"HELLO.ASM", "", "HELLO.ASM", ""},
      {"kurs/", "kurs/", "", "kurs/"},
      {"kurs/a\\b.asm", "kurs/", "a\\b.asm", "kurs/a\\"},
      {"C:\\SRC\\HELLO.ASM", "", "C:\\SRC\\HELLO.ASM", "C:\\SRC\\"},
      {"", "", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Path);
    TPathParts parts = SplitPath(row.Path);
    EXPECT_EQ(parts.Dir, row.Dir);
    EXPECT_EQ(parts.Name, row.Name);
    TPathParts dos = SplitDosPath(row.Path);
    EXPECT_EQ(dos.Dir, row.DosDir);
    // The DOS name has no column of its own; joining it to Dir must give back the path unchanged.
    EXPECT_EQ(dos.Dir + dos.Name, row.Path);
  }
  // An empty Dir cannot be opened as a directory, so a bare name yields the current one.
  EXPECT_EQ(SplitPath("HELLO.ASM").OpenableDir(), ".");
  EXPECT_EQ(SplitPath("/HELLO.ASM").OpenableDir(), "/");
}

TEST(HiddenSiblingName, LiesInTheFilesDirectory) {
  EXPECT_EQ(HiddenSiblingName("/home/ada/HELLO.ASM", "lock"), "/home/ada/.HELLO.ASM.varno-lock");
  EXPECT_EQ(HiddenSiblingName("HELLO.ASM", "XXXXXX"), ".HELLO.ASM.varno-XXXXXX");
}

TEST(TemporaryDirectory, FirstUsableOfTmpdirTmpTempElseSlashTmp) {
  TTempDir scratch;
  std::string file = scratch.Write("file", "");
  std::string tmp = scratch.Path() + "/tmp", temp = scratch.Path() + "/temp";
  std::filesystem::create_directory(tmp);
  std::filesystem::create_directory(temp);
  TEnvGuard env;
  env.Set("TMPDIR", scratch.Path() + "/missing");
  // TMPDIR names nothing and TMP names a regular file, so both are passed over and TEMP is taken.
  env.Set("TMP", file);
  env.Set("TEMP", temp);
  EXPECT_EQ(TemporaryDirectory(), temp);
  env.Set("TMP", tmp);
  EXPECT_EQ(TemporaryDirectory(), tmp);
  // From here TMPDIR and TEMP both name temp, so a caller that refuses it is left with TMP.
  env.Set("TMPDIR", temp);
  EXPECT_EQ(TemporaryDirectory(), temp);
  // A caller's own refusal passes over a candidate, never over /tmp.
  EXPECT_EQ(TemporaryDirectory([](std::string_view dir) { return !dir.ends_with("temp"); }), tmp);
  EXPECT_EQ(TemporaryDirectory([](std::string_view) { return false; }), "/tmp");
  env.Unset("TMPDIR");
  // A variable that is set but empty counts like one that is not set.
  env.Set("TMP", "");
  env.Unset("TEMP");
  EXPECT_EQ(TemporaryDirectory(), "/tmp");
}

}  // namespace
