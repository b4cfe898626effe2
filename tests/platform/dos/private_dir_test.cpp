/*
 * Creates a private directory inside a temporary one, fills it with a subdirectory, a file and a
 * link, and lets the end of the scope remove it. Calls return 0 or a positive errno value.
 */
#include "platform/dos/private_dir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

TEST(PrivateDirTest, OnlyTheOwnerEntersAndAllGoesAtTheEndButWhatLinksPointTo) {
  TTempDir parent;
  TTempDir outside;
  std::string kept = outside.Write("KEEP.TXT", "data");
  std::string path;
  {
    TPrivateDir dir;
    ASSERT_EQ(dir.Create(parent.Path()), 0);
    path = dir.Path();
    EXPECT_EQ(path.rfind(parent.Path() + "/varno-", 0), 0u);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    EXPECT_EQ(dir.MakeDir("io"), 0);
    EXPECT_EQ(dir.WriteFile("io/RUN.BAT", "@ECHO OFF\r\n"), 0);
    // Removal has to delete this link itself and not descend through it, or KEEP.TXT outside would
    // be lost.
    EXPECT_EQ(dir.Link("C", outside.Path()), 0);
    EXPECT_EQ(TTempDir::Read(path + "/io/RUN.BAT"), "@ECHO OFF\r\n");
    EXPECT_EQ(TTempDir::Read(path + "/C/KEEP.TXT"), "data");
    // A file of that name is never overwritten.
    EXPECT_EQ(dir.WriteFile("io/RUN.BAT", "other"), EEXIST);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(TTempDir::Read(kept), "data");

  TPrivateDir failed;
  EXPECT_EQ(failed.Create(parent / "missing"), ENOENT);
  // After a failed Create the path stays empty, so no directory is left to remove.
  EXPECT_EQ(failed.Path(), "");
}

}  // namespace
