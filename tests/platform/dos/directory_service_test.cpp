/*
 * Checks wildcard matching, the sort order of directory entries, path expansion and the POSIX
 * directory service. The first three are tested as plain functions on fixed values; the service
 * works on a temporary directory with real entries and changes the current directory.
 */
#include "platform/dos/directory_service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "support/temp_dir.h"

namespace {

TEST(MatchWildcard, DosRules) {
  // "*.*" also takes names without a dot and "*." refuses a.txt, while "*.asm" wants something
  // before the dot and leaves out ".asm".
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.ASM", "hello.asm", true},   {"*.ASM", "HELLO.ASM", true},  {"*.ASM", "hello.asm.bak", false},
      {"*.ASM", "hello", false},      {"*.*", "Makefile", true},     {"*.*", "a.b.c", true},
      {"*.", "Makefile", true},       {"*.", "a.txt", false},        {"*", "anything.x", true},
      {"H?LLO.*", "hallo.c", true},   {"H?LLO.*", "hllo.c", false},  {"a*b*c.txt", "aXbYc.TXT", true},
      {"a*b*c.txt", "aXbY.txt", false}, {"x.tar.*", "x.tar.gz", true}, {"*.gz", "x.tar.gz", true},
      {"*.asm", ".asm", false},       {".*", ".bashrc", true},       {"", "a", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

TEST(MatchWildcard, ManyStarsStayFast) {
  // A backtracking matcher would take exponential time here.
  std::string name(5000, 'a');
  EXPECT_FALSE(MatchWildcard("*a*a*a*a*a*a*a*a*b", name));
}

TEST(SortDirEntries, DirectoriesFirstParentFirstThenByNameIgnoringCase) {
  std::vector<TDirEntry> entries = {
      {"zeta.asm", 1, 0, false}, {"Sub", 0, 0, true}, {"..", 0, 0, true},
      {"Alpha.asm", 2, 0, false}, {"beta", 0, 0, true}, {"alpha.ASM", 3, 0, false},
  };
  SortDirEntries(entries);
  std::vector<std::string> names;
  for (const TDirEntry& e : entries) names.push_back(e.Name);
  // beta before Sub shows that case is ignored, since S sorts before b as bytes. Alpha.asm and
  // alpha.ASM differ in case alone and stay in the order given.
  EXPECT_EQ(names, (std::vector<std::string>{"..", "beta", "Sub", "Alpha.asm", "alpha.ASM", "zeta.asm"}));
}

TEST(ExpandPath, ResolvesRelativeDotsAndBackslashes) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"a.asm", "/home/u/a.asm"},     {"..", "/home"},         {"../../..", "/"},
      {"sub\\x.asm", "/home/u/sub/x.asm"}, {"/etc//x/./y", "/etc/x/y"}, {"sub/", "/home/u/sub/"},
      {"", "/home/u"},                {"/", "/"},
  };
  // Surplus ".." stops at the root. A final slash survives when the name has one, but the base's
  // own is dropped, so "" gives /home/u.
  for (const Case& c : cases) EXPECT_EQ(ExpandPath(c.name, "/home/u/"), c.expected) << c.name;
}

TEST(PosixDirectoryService, ListsEntriesWithSizeAndKindAndChangesDirectory) {
  TTempDir dir;
  dir.Write("one.asm", "12345");
  std::filesystem::create_directory(dir / "sub");
  TDirectoryService& service = DirectoryService();

  std::vector<TDirEntry> entries;
  ASSERT_EQ(service.ReadDirectory(dir.Path(), entries), 0);
  SortDirEntries(entries);
  ASSERT_EQ(entries.size(), 2u);  // no "." or ".."
  EXPECT_EQ(entries[0].Name, "sub");
  EXPECT_TRUE(entries[0].Directory);
  EXPECT_EQ(entries[1].Name, "one.asm");
  EXPECT_EQ(entries[1].Size, 5);
  EXPECT_GT(entries[1].Time, 0);

  EXPECT_NE(service.ReadDirectory(dir / "missing", entries), 0);
  // A failed read also clears what the earlier one left in entries.
  EXPECT_TRUE(entries.empty());

  TChangeDir keep(dir.Path());
  EXPECT_EQ(service.ChangeDirectory("sub"), 0);
  // The temporary path may contain symbolic links, so it is resolved before comparing.
  EXPECT_EQ(service.CurrentDirectory(),
            std::filesystem::canonical(dir / "sub").string() + "/");
  // The failed change leaves sub current, which the two relative checks after it rely on.
  EXPECT_EQ(service.ChangeDirectory("nowhere"), 3);
  EXPECT_TRUE(service.IsDirectory(".."));
  EXPECT_FALSE(service.IsDirectory("../one.asm"));
}

}  // namespace
