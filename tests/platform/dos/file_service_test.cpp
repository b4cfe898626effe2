/*
 * Drives the POSIX file service against real files in a fresh directory for each test. Open gives
 * a handle or a negative errno value; the handle then goes through writing, reserving or reading
 * until it is closed, and Contents opens the path again to see what reached the disk. Paths are
 * built on the directory made in SetUp, which TearDown removes with its contents.
 */
#include "platform/dos/file_service.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class FileServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/varno-files-XXXXXX";
    // mkdtemp writes the final name into the array, so it cannot be a string literal. The added
    // slash lets tests append a bare file name.
    Dir = std::string(mkdtemp(pattern)) + "/";
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  std::string Contents(const std::string& path) {
    int handle = Files.Open(path, TOpenMode::Read);
    char buffer[64];
    ssize_t n = Files.Read(handle, buffer, sizeof buffer);
    Files.Close(handle);
    // A failed read gives a negative count, which becomes an empty string. At most 64 bytes are
    // returned.
    return std::string(buffer, n > 0 ? n : 0);
  }
  static bool CloseOnExec(int handle) { return fcntl(handle, F_GETFD) & FD_CLOEXEC; }

  TFileService& Files = PosixFileService();
  std::string Dir;
};

TEST_F(FileServiceTest, OpensEveryFileCloseOnExec) {
  std::string path = Dir + "a";
  int handle = Files.Open(path, TOpenMode::Create);
  ASSERT_GE(handle, 0);
  EXPECT_TRUE(CloseOnExec(handle));
  EXPECT_EQ(Files.Write(handle, "one", 3), 3);
  Files.Close(handle);

  handle = Files.Open(path, TOpenMode::Append);
  EXPECT_TRUE(CloseOnExec(handle));
  Files.Write(handle, "two", 3);
  Files.Close(handle);
  EXPECT_EQ(Contents(path), "onetwo");

  // Creating over an existing file empties it, so "onetwo" must be gone.
  handle = Files.Open(path, TOpenMode::Create);
  Files.Close(handle);
  EXPECT_EQ(Contents(path), "");
  EXPECT_EQ(Files.Open(Dir + "missing", TOpenMode::Read), -ENOENT);
  EXPECT_EQ(Files.Open(Dir + "missing", TOpenMode::Append), -ENOENT);
}

TEST_F(FileServiceTest, CreatesPrivateNewFiles) {
  std::string unique;
  int first = Files.CreateUnique(Dir, unique);
  ASSERT_GE(first, 0);
  EXPECT_TRUE(CloseOnExec(first));
  EXPECT_TRUE(unique.starts_with(Dir));

  int second = Files.Open(Dir + "b", TOpenMode::CreateExclusive);
  ASSERT_GE(second, 0);
  EXPECT_TRUE(CloseOnExec(second));
  EXPECT_EQ(Files.Open(Dir + "b", TOpenMode::CreateExclusive), -EEXIST);
  // Reserving also sets the size: nothing is written, yet fstat below reports 100000 bytes.
  EXPECT_EQ(Files.Reserve(second, 100000), 0);
  EXPECT_FALSE(Files.IsRemote(second));

  for (const std::string& path : {unique, Dir + "b"}) {
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
  }
  struct stat st;
  fstat(second, &st);
  EXPECT_EQ(st.st_size, 100000);
  Files.Close(first);
  Files.Close(second);
  EXPECT_EQ(Files.Remove(Dir + "b"), 0);
  EXPECT_EQ(Files.Remove(Dir + "b"), -ENOENT);
}

}  // namespace
