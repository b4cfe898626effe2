/*
 * Checks how a source name from a tool's report is turned into the file's real path on disk, with
 * upper and lower case ignored in the match. The fixture lays out a small directory tree, and its
 * helper fills a search description and runs the lookup against the real file system. The tests
 * cover DOS names with the run's drives known, DOS names without them, and host paths.
 */
#include "toolchain/source_lookup.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

// A DOS run with the current directory as C:, the tools as D: and a
// course directory as E:; the sources in the case they have on disk.
class SourceLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // FEHLER.ASM exists in work and in kurs, spelt differently, so the path found tells which
    // directory won.
    Dir.Write("work/FEHLER.ASM", "");
    Dir.Write("work/sub/Other.asm", "");
    Dir.Write("kurs/fehler.asm", "");
    Dir.Write("kurs/Makros/io.inc", "");
    Dir.Write("mein langer Kursordner/HALLO.ASM", "");
    // D: stays empty, a drive that is known but holds no source.
    std::filesystem::create_directory(Dir / "bp");
    Drives = {{'C', Dir / "work"}, {'D', Dir / "bp"}, {'E', Dir / "kurs"}};
  }
  TSourceLookup Look(std::string_view name, bool withDrives, std::vector<std::string> others = {}) {
    TSourceSearch search;
    // Null stands for a run whose drives are unknown; otherwise the search only points at the
    // fixture's list.
    search.Drives = withDrives ? &Drives : nullptr;
    // Both directories are the same place, one with a trailing slash, so relative names have a
    // single base.
    search.ToolDir = Dir / "work/";
    search.CurrentDir = Dir / "work";
    search.OtherDirs = std::move(others);
    return LookUpSource(PosixFileSystem(), name, search);
  }

  TTempDir Dir;
  std::vector<TDosDrive> Drives;
};

TEST_F(SourceLookupTest, DosNamesThroughTheRunsDrives) {
  struct {
    const char* Name;
    const char* Found;
  } rows[] = {
      {"C:\\FEHLER.ASM", "work/FEHLER.ASM"},
      {"E:\\FEHLER.ASM", "kurs/fehler.asm"},
      {"e:\\fehler.asm", "kurs/fehler.asm"},
      {"E:FEHLER.ASM", "kurs/fehler.asm"},
      {"E:\\MAKROS\\IO.INC", "kurs/Makros/io.inc"},
      {"E:\\MAKROS\\..\\FEHLER.ASM", "kurs/fehler.asm"},
      {"E:\\..\\FEHLER.ASM", "kurs/fehler.asm"},  // no way above a drive's root
      {"FEHLER.ASM", "work/FEHLER.ASM"},          // relative to C:\, where it ran
      {"SUB\\OTHER.ASM", "work/sub/Other.asm"},
      {"..\\FEHLER.ASM", "work/FEHLER.ASM"},
      {"\\FEHLER.ASM", "work/FEHLER.ASM"},
  };
  for (const auto& row : rows) EXPECT_EQ(Look(row.Name, true).Path, Dir / row.Found) << row.Name;

  // The drive says where the file must be; missing, both forms are named.
  TSourceLookup missing = Look("E:\\FEHLT.ASM", true, {Dir / "work"});
  EXPECT_EQ(missing.Path, "");
  // With no entry on disk to match, the host path keeps the spelling asked for.
  EXPECT_EQ(missing.Shown, Dir / "kurs/FEHLT.ASM" + " (E:\\FEHLT.ASM)");
  // F: is not in the list, so no host path can be formed and the DOS name stands alone.
  TSourceLookup noDrive = Look("F:\\X.ASM", true);
  EXPECT_EQ(noDrive.Path, "");
  EXPECT_EQ(noDrive.Shown, "F:\\X.ASM");
}

TEST_F(SourceLookupTest, WithoutTheDrivesTheCurrentDirectoryAndTheOpenSourcesServe) {
  // C: means the current directory here, while E:\FEHLER.ASM must give kurs/fehler.asm although
  // work has a FEHLER.ASM too.
  std::vector<std::string> others = {Dir / "mein langer Kursordner", Dir / "kurs"};
  struct {
    const char* Name;
    const char* Found;  // "" for none
  } rows[] = {
      {"C:\\FEHLER.ASM", "work/FEHLER.ASM"},
      {"c:fehler.asm", "work/FEHLER.ASM"},
      {"E:\\FEHLER.ASM", "kurs/fehler.asm"},
      {"D:\\HALLO.ASM", "mein langer Kursordner/HALLO.ASM"},
      {"E:\\MAKROS\\IO.INC", "kurs/Makros/io.inc"},
      {"MAKROS\\IO.INC", "kurs/Makros/io.inc"},
      {"E:\\NIRGENDS.ASM", ""},
  };
  for (const auto& row : rows) {
    TSourceLookup found = Look(row.Name, false, others);
    // An empty row is compared with "" itself, as joining it to Dir would give a path that is not
    // empty.
    EXPECT_EQ(found.Path, *row.Found ? Dir / row.Found : "") << row.Name;
    if (!*row.Found) EXPECT_EQ(found.Shown, row.Name);
  }
}

TEST_F(SourceLookupTest, HostNamesOfANativeTool) {
  std::vector<std::string> others = {Dir / "kurs"};
  // Paths are compared as text: the ".." in work/../kurs stays, and only the case is corrected.
  struct {
    std::string Name;
    std::string Found;
  } rows[] = {
      {"sub/other.asm", Dir / "work/sub/Other.asm"},
      {"../kurs/FEHLER.ASM", Dir / "work/../kurs/fehler.asm"},
      {Dir / "kurs/MAKROS/IO.INC", Dir / "kurs/Makros/io.inc"},
      {"makros/io.inc", Dir / "kurs/Makros/io.inc"},  // beside an open source
      {"sub", ""},                                    // a directory is no source
  };
  for (const auto& row : rows) EXPECT_EQ(Look(row.Name, false, others).Path, row.Found) << row.Name;
  // A missing relative host name is shown joined to the work directory, not as it was given.
  EXPECT_EQ(Look("fehlt.asm", false, others).Shown, Dir / "work/fehlt.asm");
}

}  // namespace
