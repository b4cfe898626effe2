/*
 * Checks the binary streams in memory and on a file, and the registry that turns type numbers back
 * into objects. Put writes a record's type number and then lets the record store its fields; Get
 * reads the number and calls the loader registered for it, so registration has to come first.
 * Errors stick in the stream's status until Reset, which is why the tests check the status, the
 * position and the result of later reads together.
 */
#include "platform/ui/stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

TEST(StreamTest, IntegersAndStringsAreLittleEndian) {
  TMemoryStream s;
  s.WriteU8(0xAB);
  s.WriteU16(0x1234);
  s.WriteI16(-2);
  s.WriteU32(0x46484246);
  s.WriteI32(-100000);
  s.WriteString("abc");
  EXPECT_EQ(s.Status, stOk);
  // The literal is split before "abc" because those letters are hex digits and would be taken into
  // the \x03 escape. The length adds up as 1 + 2 + 2 + 4 + 4 for the integers and 1 + 3 for the
  // string, 17 in all; -100000 is 0xFFFE7960 and is stored as 60 79 FE FF.
  const std::string expected(
      "\xAB\x34\x12\xFE\xFF\x46\x42\x48\x46\x60\x79\xFE\xFF\x03"
      "abc",
      17);
  EXPECT_EQ(s.Bytes(), expected);

  s.Seek(0);
  EXPECT_EQ(s.ReadU8(), 0xAB);
  EXPECT_EQ(s.ReadU16(), 0x1234);
  EXPECT_EQ(s.ReadI16(), -2);
  EXPECT_EQ(s.ReadU32(), 0x46484246u);
  EXPECT_EQ(s.ReadI32(), -100000);
  EXPECT_EQ(s.ReadString(), "abc");
  EXPECT_EQ(s.Status, stOk);
  EXPECT_EQ(s.Remaining(), 0);
}

TEST(StreamTest, WriteStringCutsAt255) {
  TMemoryStream s;
  s.WriteString(std::string(300, 'x'));
  // One length byte and the 255 characters that it can count.
  EXPECT_EQ(s.GetSize(), 256);
  s.Seek(0);
  EXPECT_EQ(s.ReadString(), std::string(255, 'x'));
}

TEST(StreamTest, ReadPastEndFailsAndStaysFailedUntilReset) {
  TMemoryStream s(std::string("\x01\x02\x03", 3));
  s.Seek(2);
  EXPECT_EQ(s.ReadU16(), 0);  // one byte short: nothing is taken
  EXPECT_EQ(s.Status, stReadError);
  EXPECT_EQ(s.ErrorInfo, 2);
  EXPECT_EQ(s.GetPos(), 2);
  EXPECT_EQ(s.ReadU8(), 0);  // the error sticks, although a byte remains
  s.Seek(0);
  EXPECT_EQ(s.GetPos(), 2);  // and seeking is ignored too
  // Reset clears the error but leaves the position at 2, so the next read gets the third byte.
  s.Reset();
  EXPECT_EQ(s.ReadU8(), 3);
}

TEST(StreamTest, HugeCountsFailWithoutReadingOrAllocating) {
  TMemoryStream s(std::string("\xFF" "abc", 4));
  EXPECT_EQ(s.ReadString(), "");  // claims 255 bytes, 3 remain
  EXPECT_EQ(s.Status, stReadError);
  s.Reset();
  s.Seek(1);
  // Only three bytes remain after the seek, so the count must be compared with them before any
  // buffer of that size is made.
  EXPECT_EQ(s.ReadBytes(size_t{1} << 40), "");
  EXPECT_EQ(s.Status, stReadError);
}

TEST(StreamTest, SeekOutsideTheStreamIsAnError) {
  // The positions just outside the valid range of 0 to 3. Each gets its own stream, since the
  // first error would stick.
  for (int32_t pos : {-1, 4}) {
    TMemoryStream s(std::string("abc"));
    s.Seek(pos);
    EXPECT_EQ(s.Status, stError) << pos;
    EXPECT_EQ(s.GetPos(), 0) << pos;
  }
  TMemoryStream s(std::string("abc"));
  s.Seek(3);  // the end itself is a valid position
  EXPECT_EQ(s.Status, stOk);
}

// Two record types for the registry tests.
class TPoint : public TStreamable {
 public:
  static constexpr uint16_t Type = 30001;
  int16_t X = 0, Y = 0;
  // Reads the fields in the order in which Store writes them; the type number has already been
  // taken by Get.
  static std::unique_ptr<TStreamable> Load(TStream& s) {
    auto p = std::make_unique<TPoint>();
    p->X = s.ReadI16();
    p->Y = s.ReadI16();
    return p;
  }
  uint16_t StreamType() const override { return Type; }
  void Store(TStream& s) const override {
    s.WriteI16(X);
    s.WriteI16(Y);
  }
};

class TName : public TStreamable {
 public:
  static constexpr uint16_t Type = 30002;
  std::string Text;
  static std::unique_ptr<TStreamable> Load(TStream& s) {
    auto n = std::make_unique<TName>();
    n->Text = s.ReadString();
    return n;
  }
  uint16_t StreamType() const override { return Type; }
  void Store(TStream& s) const override { s.WriteString(Text); }
};

// Stores like TName but reports a number that no test registers, so Put has no entry for it.
class TUnregistered : public TName {
 public:
  uint16_t StreamType() const override { return 30099; }
};

class StreamRegistryTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so the same pairs may be registered repeatedly; that
  // works because an identical pair is accepted again.
  void SetUp() override {
    ASSERT_TRUE(RegisterType({TPoint::Type, &TPoint::Load}));
    ASSERT_TRUE(RegisterType({TName::Type, &TName::Load}));
  }
};

TEST_F(StreamRegistryTest, RegistrationRejectsZeroAndTakenNumbers) {
  EXPECT_TRUE(RegisterType({TPoint::Type, &TPoint::Load}));  // same pair again
  EXPECT_FALSE(RegisterType({TPoint::Type, &TName::Load}));
  EXPECT_FALSE(RegisterType({0, &TName::Load}));
}

TEST_F(StreamRegistryTest, GetBuildsTheRecordOfTheStoredType) {
  TMemoryStream s;
  TPoint p;
  p.X = 3;
  p.Y = -4;
  TName n;
  n.Text = "Hilfe";
  s.Put(&p);
  s.Put(nullptr);
  s.Put(&n);
  // Type 30001 is 0x7531, stored as 31 75, followed by 3 as 03 00 and -4 as FC FF.
  EXPECT_EQ(s.Bytes().substr(0, 6), std::string("\x31\x75\x03\x00\xFC\xFF", 6));

  s.Seek(0);
  auto point = s.GetAs<TPoint>();
  ASSERT_TRUE(point);
  EXPECT_EQ(point->X, 3);
  EXPECT_EQ(point->Y, -4);
  EXPECT_EQ(s.Get(), nullptr);  // type 0: no object, no error
  EXPECT_EQ(s.Status, stOk);
  auto name = s.Get();
  ASSERT_TRUE(name);
  EXPECT_EQ(static_cast<TName&>(*name).Text, "Hilfe");
}

TEST_F(StreamRegistryTest, UnknownOrUnexpectedTypesAreGetErrors) {
  TMemoryStream unknown(std::string("\x39\x30\x00\x00", 4));  // type 12345
  EXPECT_EQ(unknown.Get(), nullptr);
  EXPECT_EQ(unknown.Status, stGetError);
  EXPECT_EQ(unknown.ErrorInfo, 12345);

  TMemoryStream s;
  TName n;
  s.Put(&n);
  s.Seek(0);
  EXPECT_EQ(s.GetAs<TPoint>(), nullptr);
  EXPECT_EQ(s.Status, stGetError);
  // The number was read and is registered, but it belongs to another class than the one asked for;
  // ErrorInfo names the type found.
  EXPECT_EQ(s.ErrorInfo, TName::Type);
}

TEST_F(StreamRegistryTest, PutOfAnUnregisteredTypeWritesNothing) {
  TMemoryStream s;
  TUnregistered u;
  s.Put(&u);
  EXPECT_EQ(s.Status, stPutError);
  EXPECT_EQ(s.GetSize(), 0);
}

TEST(BufStreamTest, ReadsAFileAndNeverWritesIt) {
  const std::string path = ::testing::TempDir() + "buf_stream_test.bin";
  // The temporary ofstream is destroyed at the end of this statement, which flushes and closes the
  // file before the stream opens it.
  std::ofstream(path, std::ios::binary) << std::string("\x10\x20\x30\x40\x50", 5);
  TBufStream s(path);
  ASSERT_EQ(s.Status, stOk);
  EXPECT_EQ(s.GetSize(), 5);
  s.Seek(1);
  // Bytes 1 to 4 are 20 30 40 50, low byte first. They reach the end of the file, so the next read
  // must fail.
  EXPECT_EQ(s.ReadU32(), 0x50403020u);
  EXPECT_EQ(s.ReadU8(), 0);
  EXPECT_EQ(s.Status, stReadError);
  s.Reset();
  s.Seek(0);
  s.WriteU8(1);
  EXPECT_EQ(s.Status, stWriteError);
  std::remove(path.c_str());
}

TEST(BufStreamTest, AMissingFileIsAnInitErrorAndReadsNothing) {
  TBufStream s(::testing::TempDir() + "no/such/file.hlp");
  EXPECT_EQ(s.Status, stInitError);
  EXPECT_EQ(s.GetSize(), 0);
  s.Reset();  // even after a reset there is nothing to seek in or read
  s.Seek(0);
  EXPECT_EQ(s.Status, stError);
  EXPECT_EQ(s.ReadU8(), 0);
}

}  // namespace
