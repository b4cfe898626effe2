/*
 * Checks where a swap file may go and how its template name is found. FindSwapDir runs against
 * scratch directories that are declared read-only one by one, so each step of a test builds on the
 * restrictions before it. MakeTemplateSwapName runs against file systems that exist only as a rule
 * about which paths are taken.
 */
#include "exec/swap_dir.h"

#include <gtest/gtest.h>

#include "exec_test_support.h"

namespace {

class FindSwapDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tmp = Scratch.MakeDir("tmp");
    Temp = Scratch.MakeDir("temp");
    Cwd = Scratch.MakeDir("cwd");
    Scratch.Write("file", "");
    Env.Set("TMP", Tmp);
    Env.Set("TEMP", Temp);
  }
  std::string Found() {
    std::string dir;
    return FindSwapDir(FileSystem, dir) ? dir : "none";
  }
  TScratchDir Scratch;
  TEnvGuard Env;
  TRestrictedFileSystem FileSystem;
  std::string Tmp, Temp, Cwd;
};

TEST_F(FindSwapDirTest, TakesTheFirstWritableDirectoryOfTmpTempCurrentAndRoot) {
  TChangeDir cwd(Cwd);
  EXPECT_EQ(Found(), Tmp);
  FileSystem.ReadOnly(Tmp);
  EXPECT_EQ(Found(), Temp);
  Env.Unset("TEMP");
  EXPECT_EQ(Found(), Cwd);
  // A TEMP that names a regular file is passed over like an unset one, and the search goes on to
  // the current directory.
  Env.Set("TEMP", Scratch.Path() + "file");
  EXPECT_EQ(Found(), Cwd);
  // An empty TMP and a missing TEMP are both skipped; with the current directory read-only too,
  // only the root is left.
  Env.Set("TMP", "");
  Env.Set("TEMP", Scratch.Path() + "missing");
  FileSystem.ReadOnly(Cwd);
  EXPECT_EQ(Found(), "/");
  FileSystem.ReadOnly("/");
  EXPECT_EQ(Found(), "none");
}

TEST_F(FindSwapDirTest, GivesTheCanonicalPath) {
  // Two things are resolved here: the step through cwd/.. and the upper-case TMP, which must find
  // the directory tmp.
  Env.Set("TMP", Scratch.Path() + "cwd/../TMP");
  EXPECT_EQ(Found(), Tmp);
}

// A file system holding just the given files.
class TNameSet : public TFileSystem {
 public:
  std::set<std::string> Files;
  int CurrentDirectory(std::string& dir) override {
    dir = "/";
    return 0;
  }
  int Stat(const std::string& path, TFileInfo& info) override {
    if (!Files.count(path)) return ENOENT;
    info = {};
    info.IsRegular = true;
    return 0;
  }
  int RealPath(const std::string& path, std::string& resolved) override {
    resolved = path;
    return 0;
  }
  int ListDirectory(const std::string&, std::vector<std::string>&) override { return ENOENT; }
};

TEST(MakeTemplateSwapNameTest, CountsUpPastExistingFiles) {
  TNameSet fileSystem;
  std::vector<std::string> sequence;
  for (int i = 0; i < 78; ++i) {
    std::string path;
    ASSERT_TRUE(MakeTemplateSwapName(fileSystem, "/swap/", path));
    // Drops the six characters of /swap/.
    sequence.push_back(path.substr(6));
    // Taking the name makes the next call count on. The last letter runs to Z and stays there,
    // then the letter to its left moves: AAZ is followed by ABZ, AZZ by BZZ, and after ZZZ the
    // count jumps over the dot to AAAAAB.ZZZ.
    fileSystem.Files.insert(path);
  }
  EXPECT_EQ(sequence[0], "$$AAAAAA.AAA");
  EXPECT_EQ(sequence[1], "$$AAAAAA.AAB");
  EXPECT_EQ(sequence[2], "$$AAAAAA.AAC");
  EXPECT_EQ(sequence[25], "$$AAAAAA.AAZ");
  EXPECT_EQ(sequence[26], "$$AAAAAA.ABZ");
  EXPECT_EQ(sequence[50], "$$AAAAAA.AZZ");
  EXPECT_EQ(sequence[51], "$$AAAAAA.BZZ");
  EXPECT_EQ(sequence[75], "$$AAAAAA.ZZZ");
  EXPECT_EQ(sequence[76], "$$AAAAAB.ZZZ");
  EXPECT_EQ(sequence[77], "$$AAAAAC.ZZZ");
}

// Every name of the template taken: the counting must stop at the
// template's start instead of running into the directory's name.
class TAllTaken : public TNameSet {
 public:
  int Stat(const std::string& path, TFileInfo& info) override {
    info = {};
    info.IsRegular = true;
    return path.starts_with("/s/$$") ? 0 : ENOENT;
  }
};

TEST(MakeTemplateSwapNameTest, StopsWhenTheNamesAreUsedUp) {
  TAllTaken fileSystem;
  std::string path;
  EXPECT_FALSE(MakeTemplateSwapName(fileSystem, "/s/", path));
}

}  // namespace
