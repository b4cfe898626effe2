/*
 * Checks which size ReadWholeFile asks its callback for, and which status it returns when the
 * callback declines or the path is a directory, a device, missing or a FIFO.
 */
#include "platform/dos/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

TEST(WholeFile, ReadRefusesWhatIsNoPlainFile) {
  TTempDir dir;
  std::string path = dir.Write("A.ASM", "12345");
  uint64_t seen = 0;
  auto refuse = [&](uint64_t size) -> uint8_t* {
    // The size asked for is kept, 5 for "12345", and the null result then declines the buffer.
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
