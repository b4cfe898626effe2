/*
 * Walks colon-separated search paths over real directories in which some candidates of the right
 * name cannot be run.
 */
#include "platform/dos/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace {

TEST(FindExecutableTest, FirstExecutableFileAlongTheSearchPath) {
  TTempDir dir;
  std::string plain = dir.Write("plain/tool", "#!/bin/sh\n");  // not executable
  std::filesystem::create_directories(dir / "holder/tool");     // a directory of that name
  std::string first = dir.Write("first/tool", "#!/bin/sh\n");
  std::string second = dir.Write("second/tool", "#!/bin/sh\n");
  chmod(first.c_str(), 0755);
  chmod(second.c_str(), 0755);
  TFileSystem& fs = PosixFileSystem();
  // The first case passes over a plain file and a directory and stops at "first", although
  // "second" would fit too. The second skips empty entries and must not double the slash after
  // "second/".
  struct {
    std::string SearchPath;
    std::string Found;
  } const cases[] = {
      {dir / "plain:" + dir / "holder:" + dir / "first:" + dir / "second", first},
      {"::" + dir / "second/:" + dir / "first", dir / "second/tool"},
      {dir / "plain:" + dir / "holder", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FindExecutable(fs, c.SearchPath, "tool"), c.Found) << c.SearchPath;
}

}  // namespace
