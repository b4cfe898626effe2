/*
 * Passes file specifications to ParseFileSpec and checks both its return value, a set of fs flags
 * or a negative failure, and the path, name and extension it stores in Parts. SetUp builds a small
 * tree, and the table runs with that tree as the current directory, so relative names have a known
 * full path. Parts is reused from call to call, so a result left over from an earlier case would
 * show up as a mismatch.
 */
#include "exec/file_spec.h"

#include <gtest/gtest.h>

#include "exec_test_support.h"

namespace {

class FileSpecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scratch.Write("TOOL.EXE", "x");
    Scratch.Write("a.b.c", "x");
    Scratch.Write(".profile", "x");
    Scratch.MakeDir("sub/deeper");
  }
  TScratchDir Scratch;
  TFileSpecParts Parts;
};

TEST_F(FileSpecTest, ExaminesNamesRelativeToTheCurrentDirectory) {
  // The extension starts at the last dot and includes it: "a.b.c" splits into "a.b" and ".c", and
  // "NAME." has the extension ".". A lone leading dot starts no extension. "sub/deeper/..." climbs
  // two levels, back to the scratch directory. A malformed name gives -3 and a missing directory
  // -2, both with an empty Full.
  struct Case {
    const char* Spec;
    int Option;
    int Flags;  // or the negative result
    const char* Full;  // relative to the scratch directory; "-" for empty
    const char* Name;
    const char* Ext;
  } cases[] = {
      {"TOOL.EXE", 1, fsName | fsExtension | fsExists, "TOOL.EXE", "TOOL", ".EXE"},
      {"  TOOL.EXE", 1, fsName | fsExtension | fsExists, "TOOL.EXE", "TOOL", ".EXE"},
      // Another case finds the file under its real name.
      {"tool.exe", 1, fsName | fsExtension | fsExists, "TOOL.EXE", "tool", ".exe"},
      {"missing.exe", 1, fsName | fsExtension, "missing.exe", "missing", ".exe"},
      {"a.b.c", 1, fsName | fsExtension | fsExists, "a.b.c", "a.b", ".c"},
      {".profile", 1, fsName | fsExists, ".profile", ".profile", ""},
      {"NAME.", 1, fsName | fsExtension, "NAME.", "NAME", "."},
      {"T*.EX?", 1, fsName | fsExtension | fsWildcards, "T*.EX?", "T*", ".EX?"},
      // A directory counts as found only under option 0.
      {"sub", 0, fsDirectory | fsIsDirectory, "sub/", "", ""},
      {"SUB", 0, fsDirectory | fsIsDirectory, "sub/", "", ""},
      {"sub", 1, fsName, "sub", "sub", ""},
      {"sub\\..\\TOOL.EXE", 1, fsName | fsExtension | fsExists | fsDirectory, "TOOL.EXE", "TOOL", ".EXE"},
      {"SUB/DEEPER/", 0, fsDirectory | fsIsDirectory, "sub/deeper/", "", ""},
      {"sub/deeper/...", 0, fsDirectory | fsIsDirectory, "", "", ""},
      {".", 0, fsDirectory | fsIsDirectory, "", "", ""},
      {"", 0, fsIsDirectory, "", "", ""},
      {"..x", 1, -3, "-", "", ""},
      {"sub/.x.", 1, fsDirectory | fsName | fsExtension, "sub/.x.", ".x", "."},
      {"missing/TOOL.EXE", 1, -2, "-", "TOOL", ".EXE"},
      {"TOOL.EXE/x", 1, -2, "-", "x", ""},
  };
  TChangeDir cwd(Scratch.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Spec);
    EXPECT_EQ(ParseFileSpec(PosixFileSystem(), c.Spec, c.Option, Parts), c.Flags);
    // The "-" marker is needed because an empty Full in the table already means the scratch
    // directory itself.
    std::string full = c.Full == std::string("-") ? "" : Scratch.Path() + c.Full;
    EXPECT_EQ(Parts.Full, full);
    EXPECT_EQ(Parts.Name, c.Name);
    EXPECT_EQ(Parts.Ext, c.Ext);
    EXPECT_EQ(Parts.Drive, "");
  }
}

TEST_F(FileSpecTest, ReportsWritabilityAndTheRoot) {
  TRestrictedFileSystem fileSystem;
  fileSystem.ReadOnly(Scratch.Path() + "sub");
  EXPECT_EQ(ParseFileSpec(fileSystem, Scratch.Path() + "sub", 0, Parts),
            fsDirectory | fsIsDirectory | fsReadOnly);
  // The mark applies to the one directory named, so a directory below it still counts as writable.
  EXPECT_EQ(ParseFileSpec(fileSystem, Scratch.Path() + "sub/deeper", 0, Parts), fsDirectory | fsIsDirectory);
  // Only this flag is tested, because whether the root is writable depends on who runs the test.
  EXPECT_GT(ParseFileSpec(fileSystem, "/", 0, Parts) & fsIsDirectory, 0);
  EXPECT_EQ(Parts.Full, "/");
}

TEST_F(FileSpecTest, AnUnreadableCurrentDirectoryFails) {
  std::string gone = Scratch.MakeDir("gone");
  TChangeDir cwd(gone);
  // The directory is removed after it has become the current one, which leaves the process in a
  // place that no longer has a path.
  rmdir(gone.c_str());
  EXPECT_EQ(ParseFileSpec(PosixFileSystem(), "TOOL.EXE", 1, Parts), -1);
  EXPECT_EQ(Parts.Full, "");
}

}  // namespace
