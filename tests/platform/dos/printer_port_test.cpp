/*
 * Sends bytes through the printer port to files and FIFOs that stand in for the device, and checks
 * what arrives or which negative errno value comes back. Name puts the device into the
 * environment, Open takes it from there, and Write follows. Open is called again before a later
 * print, since that is when the port notices a file that was removed or replaced.
 */
#include "platform/dos/printer_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace {

class PrinterPortTest : public ::testing::Test {
 protected:
  void Name(const std::string& device) { Env.Set("VARNO_LPT1", device); }
  TTempDir Dir;
  TEnvGuard Env;
  TPrinterPort Port;
};

TEST_F(PrinterPortTest, BytesReachAFileUnchangedAndPrintsFollowEachOther) {
  Name(Dir / "lpt1");
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  // Covers the byte values 0 to 255, with CR LF and 1Ah in front, so that a translation or a stop
  // at a zero byte would show. The size is passed because the text contains zeros.
  const std::string text = "mov ax, 4C00h\r\nint 21h\r\n\x1A" + all;
  ASSERT_EQ(Port.Open(), 0);
  EXPECT_EQ(Port.Write(text.data(), text.size()), 0);
  EXPECT_EQ(Port.Write("\f", 1), 0);
  EXPECT_EQ(TTempDir::Read(Dir / "lpt1"), text + "\f");
}

TEST_F(PrinterPortTest, FileRemovedOrReplacedBetweenPrintsIsOpenedAnew) {
  Name(Dir / "lpt1");
  ASSERT_EQ(Port.Open(), 0);
  EXPECT_EQ(Port.Write("first", 5), 0);
  std::filesystem::remove(Dir / "lpt1");
  // The port still holds the removed file open, and writing there would succeed unseen. This Open
  // must compare the name with the held file.
  ASSERT_EQ(Port.Open(), 0);
  EXPECT_EQ(Port.Write("second", 6), 0);
  EXPECT_EQ(TTempDir::Read(Dir / "lpt1"), "second") << "not into the removed file";

  Dir.Write("other", "old ");
  std::filesystem::rename(Dir / "other", Dir / "lpt1");
  ASSERT_EQ(Port.Open(), 0);
  EXPECT_EQ(Port.Write("third", 5), 0);
  // The replacement's own text stays in front, so the port appends rather than truncates.
  EXPECT_EQ(TTempDir::Read(Dir / "lpt1"), "old third");
}

TEST_F(PrinterPortTest, RelativeNameStaysInTheDirectoryOfTheFirstOpen) {
  std::filesystem::create_directories(Dir / "elsewhere");
  {
    TChangeDir in(Dir.Path());
    Name("lpt1");
    ASSERT_EQ(Port.Open(), 0);
  }
  // The name is still the relative "lpt1", but it must keep meaning the first directory, even
  // after Close.
  TChangeDir in(Dir / "elsewhere");
  ASSERT_EQ(Port.Open(), 0);
  EXPECT_EQ(Port.Write("text", 4), 0);
  Port.Close();
  ASSERT_EQ(Port.Open(), 0) << "opened anew at the same place";
  EXPECT_EQ(Port.Write(" more", 5), 0);
  EXPECT_EQ(TTempDir::Read(Dir / "lpt1"), "text more");
  EXPECT_FALSE(std::filesystem::exists(Dir / "elsewhere/lpt1"));
}

TEST_F(PrinterPortTest, DeviceNameAndOpenFailures) {
  Env.Unset("VARNO_LPT1");
  EXPECT_EQ(TPrinterPort::DeviceName(), "/dev/lp0");
  Name("");
  EXPECT_EQ(TPrinterPort::DeviceName(), "/dev/lp0");
  Name(Dir / "missing/lpt1");
  EXPECT_EQ(Port.Open(), -ENOENT);
  EXPECT_FALSE(Port.IsOpen());
  EXPECT_EQ(Port.Write("x", 1), -EBADF);
  // Root may write the file despite mode 0444, so the case makes sense for other users only.
  if (geteuid() != 0) {
    Dir.Write("locked", "");
    chmod((Dir / "locked").c_str(), 0444);
    Name(Dir / "locked");
    EXPECT_EQ(Port.Open(), -EACCES);
  }
  // A failed open is tried again: the device may be there now.
  Name(Dir / "lpt1");
  EXPECT_EQ(Port.Open(), 0);
}

TEST_F(PrinterPortTest, FifoWithoutReaderFailsAtOnce) {
  ASSERT_EQ(mkfifo((Dir / "fifo").c_str(), 0600), 0);
  Name(Dir / "fifo");
  EXPECT_EQ(Port.Open(), -ENXIO) << "instead of waiting for a reader";
}

TEST_F(PrinterPortTest, ReaderThatStopsReadingEndsTheWriteAfterTheStallLimit) {
  ASSERT_EQ(mkfifo((Dir / "fifo").c_str(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer. The reader takes nothing out, so the
  // pipe fills and the write stalls.
  int reader = open((Dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Name(Dir / "fifo");
  ASSERT_EQ(Port.Open(), 0);
  std::string big(4 << 20, 'x');  // more than any pipe holds
  EXPECT_EQ(Port.Write(big.data(), big.size(), 100), -ETIMEDOUT);

  // The reader goes away: the write fails (no SIGPIPE ends the process)
  // and the port is closed to be opened anew.
  close(reader);
  EXPECT_EQ(Port.Write(big.data(), big.size(), 100), -EPIPE);
  EXPECT_FALSE(Port.IsOpen());
}

}  // namespace
