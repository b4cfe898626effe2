#include "platform/dos/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

TReplaceStatus Replace(const std::string& path, std::string_view text, const std::string& backup = "") {
  return ReplaceWholeFile(path, {text.substr(0, 2), text.substr(2)}, backup);
}

mode_t ModeOf(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(WholeFile, ReplacedFileKeepsItsModeAndALinkStaysALink) {
  TTempDir dir;
  std::string real = dir.Write("real/PROG.ASM", "old");
  ::chmod(real.c_str(), 0640);
  std::string link = dir / "LINK.ASM";
  std::filesystem::create_symlink(real, link);

  ASSERT_EQ(Replace(link, "new text"), TReplaceStatus::Replaced);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(TTempDir::Read(real), "new text");
  EXPECT_EQ(ModeOf(real), 0640u);

  // A new file gets the usual permissions, not those of the temporary.
  mode_t mask = ::umask(022);
  ASSERT_EQ(Replace(dir / "NEW.ASM", "abc"), TReplaceStatus::Replaced);
  ::umask(mask);
  EXPECT_EQ(ModeOf(dir / "NEW.ASM"), 0644u);
}

TEST(WholeFile, BackupKeepsTheOldFileUnlessItIsItsOwnBackup) {
  TTempDir dir;
  std::string path = dir.Write("PROG.ASM", "v1");
  std::string backup = dir.Write("PROG.BAK", "v0");
  ASSERT_EQ(Replace(path, "v2", backup), TReplaceStatus::Replaced);
  EXPECT_EQ(TTempDir::Read(backup), "v1");
  EXPECT_EQ(TTempDir::Read(path), "v2");

  // Saving PROG.BAK itself must not delete it first: a failed write
  // leaves it as it was.
  std::string big(10000, 'x');
  int code = RunInChild([&] {
    if (!LimitFileSize(4096)) return 99;
    return Replace(backup, big, backup) == TReplaceStatus::WriteFailed ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TTempDir::Read(backup), "v1");
}

TEST(WholeFile, WritingPastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
  TTempDir dir;
  std::string path = dir.Write("PROG.ASM", "old");
  std::string big(10000, 'x');
  int code = RunInChild([&] {
    rlimit limit{4096, 4096};
    if (::signal(SIGXFSZ, SIG_DFL) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 99;
    return Replace(path, big) == TReplaceStatus::WriteFailed ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TTempDir::Read(path), "old");
}

TEST(WholeFile, ReadRefusesWhatIsNoPlainFile) {
  TTempDir dir;
  std::string path = dir.Write("A.ASM", "12345");
  uint64_t seen = 0;
  auto refuse = [&](uint64_t size) -> uint8_t* {
    seen = size;
    return nullptr;
  };
  EXPECT_EQ(ReadWholeFile(path, refuse), TReadStatus::Refused);
  EXPECT_EQ(seen, 5u);
  EXPECT_EQ(ReadWholeFile(dir.Path(), refuse), TReadStatus::OpenFailed);
  EXPECT_EQ(ReadWholeFile("/dev/null", refuse), TReadStatus::OpenFailed);
  EXPECT_EQ(ReadWholeFile(dir / "NONE", refuse), TReadStatus::Missing);
  // A FIFO nobody writes to: refused at once instead of waiting for a writer.
  ASSERT_EQ(::mkfifo((dir / "PIPE.ASM").c_str(), 0600), 0);
  EXPECT_EQ(ReadWholeFile(dir / "PIPE.ASM", refuse), TReadStatus::OpenFailed);
}

}  // namespace
