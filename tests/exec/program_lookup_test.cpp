/*
 * Lays out files in scratch directories, calls FindProgram and checks its two results: the
 * returned kind, which is zero or negative on failure, and the name argument, which a successful
 * search replaces with the full path. The outcome depends on the current directory and PATH, so
 * the tests that search for a file set both before the call.
 */
#include "exec/program_lookup.h"

#include <gtest/gtest.h>

#include "exec_test_support.h"

namespace {

struct ExtensionCase {
  std::vector<std::string> Files;  // executable unless they end in "!"
  const char* Asked;
  int Kind;
  const char* Found;  // "" when nothing is found
};

TEST(FindProgramTest, TriesComExeBatThenTheBareExecutable) {
  // The first four rows each drop the winner of the row before, which shows the order of
  // preference. A name that has an extension is not tried with another: P.COM does not find P.EXE.
  // Zero means not found, -2 a missing directory and -3 a malformed name.
  const ExtensionCase cases[] = {
      {{"P.COM", "P.EXE", "P.BAT", "P"}, "P", pkProgram, "P.COM"},
      {{"P.EXE", "P.BAT", "P"}, "P", pkProgram, "P.EXE"},
      {{"P.BAT", "P"}, "P", pkBatch, "P.BAT"},
      {{"P"}, "P", pkProgram, "P"},
      {{"P!"}, "P", 0, ""},  // a bare name must be executable
      {{"p.exe"}, "P", pkProgram, "p.exe"},
      {{"P.EXE"}, "p.exe", pkProgram, "P.EXE"},
      {{"P.TXT"}, "P.TXT", pkProgram, "P.TXT"},
      {{"P.TXT!"}, "P.TXT", pkProgram, "P.TXT"},  // runs and fails to load
      {{"P.BAT"}, "P.BAT", pkBatch, "P.BAT"},
      {{"P.bat"}, "p.Bat", pkBatch, "P.bat"},
      {{"P.EXE"}, "P.COM", 0, ""},
      {{"P.EXE"}, "P*.EXE", -3, ""},
      {{"P.EXE"}, "P?", -3, ""},
      {{"P.EXE"}, "..P", -3, ""},
      {{"P.EXE"}, "missing/P", -2, ""},
  };
  TEnvGuard env;
  env.Set("PATH", "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Asked);
    // A new directory for each case keeps the files of one row from satisfying the next.
    TScratchDir scratch;
    // The loop takes a copy because the "!" marker is cut off before the file is written.
    for (std::string file : c.Files) {
      bool plain = file.ends_with('!');
      if (plain) file.pop_back();
      scratch.Write(file, "#!/bin/sh\n", plain ? 0644 : 0755);
    }
    TChangeDir cwd(scratch.Path());
    std::string name = c.Asked;
    EXPECT_EQ(FindProgram(PosixFileSystem(), name, true), c.Kind);
    if (c.Kind > 0) {
      EXPECT_EQ(name, scratch.Path() + c.Found);
    }
  }
}

// A program found by its name as written costs no directory listing; a
// name in another case still does.
TEST(FindProgramTest, ReadsADirectoryOnlyWhenNoNameIsThereAsWritten) {
  // Only directory listings are counted; Stat and RealPath go through uncounted.
  struct TCountingFileSystem : TRestrictedFileSystem {
    int ListDirectory(const std::string& dir, std::vector<std::string>& names) override {
      ++Listings;
      return TRestrictedFileSystem::ListDirectory(dir, names);
    }
    int Listings = 0;
  };
  // Lists is true where the stored file name differs from the one asked for, by case or by an
  // added extension.
  struct {
    const char* File;
    const char* Asked;
    bool Lists;
  } cases[] = {{"tool", "tool", false},      {"tool.exe", "tool.exe", false}, {"bin/tool", "bin/tool", false},
               {"bin/tool.com", "tool", true}, {"Tool", "tool", true},          {"bin/TOOL.Exe", "tool", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    TScratchDir scratch;
    std::string bin = scratch.MakeDir("bin");
    scratch.Write(c.File, "#!/bin/sh\n", 0755);
    TEnvGuard env;
    env.Set("PATH", bin);
    TChangeDir cwd(scratch.Path());
    TCountingFileSystem fileSystem;
    std::string name = c.Asked;
    EXPECT_EQ(FindProgram(fileSystem, name, true), pkProgram);
    EXPECT_EQ(name, scratch.Path() + c.File);
    EXPECT_EQ(fileSystem.Listings > 0, c.Lists) << fileSystem.Listings;
  }
}

TEST(FindProgramTest, SearchesPathSkippingElementsThatCannotBeExamined) {
  TScratchDir scratch;
  std::string bin = scratch.MakeDir("bin");
  scratch.Write("bin/TASM.EXE", "", 0755);
  std::string locked = scratch.MakeDir("locked");
  scratch.Write("locked/TASM.EXE", "", 0755);
  scratch.Write("notadir", "");
  std::string work = scratch.MakeDir("work");
  TChangeDir cwd(work);
  TRestrictedFileSystem fileSystem;
  fileSystem.Unreadable(locked);

  TEnvGuard env;
  // The elements before bin are a missing directory, an empty element, a plain file and an
  // unreadable directory that holds a TASM.EXE of its own. Finding the copy in bin shows that none
  // of them ends the search.
  env.Set("PATH", scratch.Path() + "missing::" + scratch.Path() + "notadir:" + locked + ":" + bin);
  std::string name = "TASM.EXE";
  EXPECT_EQ(FindProgram(fileSystem, name, true), pkProgram);
  EXPECT_EQ(name, bin + "TASM.EXE");

  // The call above replaced name with a full path, so it has to be set again.
  name = "tasm";
  EXPECT_EQ(FindProgram(fileSystem, name, true), pkProgram);
  EXPECT_EQ(name, bin + "TASM.EXE");

  // A name with a directory is looked for there only.
  scratch.MakeDir("work/tools");
  // The directory tools exists but is empty, hence 0 and not the -2 of a missing directory.
  // "./TASM" counts as a name with a directory too, so the copy on PATH is not used.
  name = "tools/TASM.EXE";
  EXPECT_EQ(FindProgram(fileSystem, name, true), 0);
  name = "./TASM";
  EXPECT_EQ(FindProgram(fileSystem, name, true), 0);
}

TEST(FindProgramTest, AnEmptyNameIsTheCommandProcessor) {
  std::string name;
  EXPECT_EQ(FindProgram(PosixFileSystem(), name, true), pkShell);
  // The last argument decides whether an empty name is accepted; with false it is an error of its
  // own, -7.
  EXPECT_EQ(FindProgram(PosixFileSystem(), name, false), -7);
}

}  // namespace
