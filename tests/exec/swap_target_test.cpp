/*
 * Checks the storage for a swap image and the image itself. PrepareSwap picks EMS, XMS or a file
 * and hands back a TSwapTarget that owns the storage; WriteSwapImage and ReadSwapImage then move
 * the memory blocks through it. The order is write, FinishWriting, StartReading, read, Release.
 * The fakes share one log, which shows who was asked and in which order.
 */
#include "exec/swap_target.h"

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "exec/swap_image.h"
#include "exec_test_support.h"
#include "fake_services.h"

namespace {

class SwapTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ems.Log = Xms.Log = Files.Log = &Log;
    Services = PosixExecServices();
    Services.Ems = &Ems;
    Services.Xms = &Xms;
    Services.Files = &Files;
    SwapFile = Scratch.Path() + "$$AAAAAA.AAA";
  }
  // Clears the log first, so that it holds the requests of this call alone.
  int Prepare(int mode) {
    Log.clear();
    return PrepareSwap(Services, mode, SwapFile, 5000, Target);
  }
  TScratchDir Scratch;
  TFakeEms Ems;
  TFakeXms Xms;
  TFailingFileService Files;
  std::vector<std::string> Log;
  TExecServices Services;
  std::string SwapFile;
  // Declared last and so destroyed first, while the fakes that may hold its storage still exist.
  std::unique_ptr<TSwapTarget> Target;
};

TEST_F(SwapTargetTest, TriesEmsThenXmsThenTheFile) {
  // A kind is asked only if its bit is in Mode, and the first that works ends the search. EMS
  // version 0x30 is accepted and 0x20 refused, after which XMS is asked. If nothing allowed works,
  // or Mode is 0, the result is -1 and Target stays empty.
  struct Case {
    bool EmsPresent;
    int EmsVersion;
    bool EmsAllocates;
    bool XmsInstalled;
    bool XmsAllocates;
    int Mode;
    int Kind;
    std::vector<std::string> Asked;
  } cases[] = {
      {true, 0x40, true, true, true, swEms | swXms | swFile, swEms, {"ems"}},
      {true, 0x30, true, true, true, swEms | swXms | swFile, swEms, {"ems"}},
      {true, 0x32, true, true, true, swXms | swFile, swXms, {"xms"}},
      {false, 0x40, true, true, true, swEms | swXms | swFile, swXms, {"ems", "xms"}},
      {true, 0x20, true, true, true, swEms | swXms | swFile, swXms, {"ems", "xms"}},
      {true, 0x40, false, true, true, swEms | swXms | swFile, swXms, {"ems", "xms"}},
      {false, 0x40, true, false, true, swEms | swXms | swFile, swFile, {"ems", "xms", "file"}},
      {false, 0x40, true, true, false, swEms | swXms | swFile, swFile, {"ems", "xms", "file"}},
      {true, 0x40, true, true, true, swFile, swFile, {"file"}},
      {false, 0x40, true, false, true, swEms | swXms, -1, {"ems", "xms"}},
      {true, 0x40, true, true, true, 0, -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    Ems.Installed = c.EmsPresent;
    Ems.VersionValue = c.EmsVersion;
    Ems.AllocateWorks = c.EmsAllocates;
    Xms.IsInstalled = c.XmsInstalled;
    Xms.AllocateWorks = c.XmsAllocates;
    EXPECT_EQ(Prepare(c.Mode), c.Kind);
    EXPECT_EQ(Log, c.Asked);
    EXPECT_EQ(Target != nullptr, c.Kind > 0);
    // Dropping the target must free the handle or delete the file, which the three checks below
    // rely on.
    Target.reset();
    EXPECT_EQ(Ems.LiveHandles, 0);
    EXPECT_EQ(Xms.LiveHandles, 0);
    EXPECT_TRUE(Scratch.Entries().empty());
  }
}

TEST_F(SwapTargetTest, SizesTheStorageForTheImage) {
  ASSERT_EQ(PrepareSwap(Services, swFile, SwapFile, 4097, Target), swFile);
  struct stat st;
  ASSERT_EQ(stat(SwapFile.c_str(), &st), 0);
  // 4097 paragraphs are 65552 bytes, one paragraph more than 64 KB; a size cut to 16 bits would
  // come out as 16.
  EXPECT_EQ(st.st_size, 4097 * 16);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  Target.reset();
  EXPECT_FALSE(Scratch.Exists("$$AAAAAA.AAA"));

  // An existing file of that name is never overwritten.
  Scratch.Write("$$AAAAAA.AAA", "keep");
  EXPECT_EQ(PrepareSwap(Services, swFile, SwapFile, 1, Target), -1);
  EXPECT_EQ(Scratch.Read("$$AAAAAA.AAA"), "keep");

  // With swUniqueName the path is the directory and the name is made up, so the occupied template
  // name does not matter.
  ASSERT_EQ(PrepareSwap(Services, swFile | swUniqueName, Scratch.Path(), 1, Target), swFile);
  EXPECT_EQ(Scratch.Entries().size(), 2u);
  Target.reset();
  EXPECT_EQ(Scratch.Entries(), std::set<std::string>{"$$AAAAAA.AAA"});
}

TEST_F(SwapTargetTest, AFullDiskDuringPreExtensionLeavesNothing) {
  // The image needs 65552 bytes, so extending the file fails under this limit, and the part
  // already created has to be removed.
  TFileSizeLimit limit(4096);
  EXPECT_EQ(PrepareSwap(Services, swFile, SwapFile, 4097, Target), -1);
  EXPECT_EQ(PrepareSwap(Services, swFile | swUniqueName, Scratch.Path(), 4097, Target), -1);
  EXPECT_TRUE(Scratch.Entries().empty());
}

// Adds blocks with known contents to the targets of the base fixture, and copies to compare them
// with.
class SwapImageTest : public SwapTargetTest {
 protected:
  void SetUp() override {
    SwapTargetTest::SetUp();
    // Sizes that cross EMS pages and the file's 32 KB pieces unevenly.
    for (size_t size : {65520, 17, 0, 40000}) Blocks.push_back(TMemoryBlock::Allocate(size, 65520));
    for (size_t i = 0; i < Blocks.size(); ++i) {
      for (size_t j = 0; j < Blocks[i]->Size(); ++j) Blocks[i]->Data()[j] = static_cast<uint8_t>(i * 31 + j * 7);
      Saved.emplace_back(Blocks[i]->Data(), Blocks[i]->Data() + Blocks[i]->Size());
    }
  }
  std::vector<std::unique_ptr<TMemoryBlock>> Blocks;
  std::vector<std::vector<uint8_t>> Saved;
};

TEST_F(SwapImageTest, ComesBackIntoTheSameBlocksFromEveryTarget) {
  // Sizes are rounded up to paragraphs: 65520 bytes give 4095, 17 give 2, 0 give none and 40000
  // give 2500. The final 4 are the descriptors, one for each block, the empty one included.
  EXPECT_EQ(SwapImageParagraphs(MemoryBlocks()), 4095u + 2 + 0 + 2500 + 4);
  for (int mode : {swEms, swXms, swFile}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(PrepareSwap(Services, mode, SwapFile, SwapImageParagraphs(MemoryBlocks()), Target), mode);
    ASSERT_TRUE(WriteSwapImage(*Target, MemoryBlocks()));
    ASSERT_TRUE(Target->FinishWriting());
    // Only now may the contents go, since the target has confirmed that the image is complete.
    for (auto& block : Blocks) block->ReleasePages();
    // Byte 1 was 7 before; byte 0 would prove nothing, as the pattern starts with 0.
    EXPECT_EQ(Blocks[0]->Data()[1], 0);
    ASSERT_TRUE(Target->StartReading());
    ASSERT_TRUE(ReadSwapImage(*Target, MemoryBlocks()));
    Target->Release();
    for (size_t i = 0; i < Blocks.size(); ++i)
      EXPECT_TRUE(std::equal(Saved[i].begin(), Saved[i].end(), Blocks[i]->Data())) << "block " << i;
  }
  EXPECT_EQ(Ems.LiveHandles + Xms.LiveHandles, 0);
  EXPECT_TRUE(Scratch.Entries().empty());
}

TEST_F(SwapImageTest, RefusesAnImageThatDoesNotFitTheBlocks) {
  ASSERT_EQ(PrepareSwap(Services, swXms, SwapFile, SwapImageParagraphs(MemoryBlocks()), Target), swXms);
  ASSERT_TRUE(WriteSwapImage(*Target, MemoryBlocks()));
  // Growing from 17 to 33 bytes makes the block 3 paragraphs instead of the 2 in the image, and
  // reading must refuse instead of filling it partly.
  ASSERT_TRUE(Blocks[1]->Resize(33));
  ASSERT_TRUE(Target->StartReading());
  EXPECT_FALSE(ReadSwapImage(*Target, MemoryBlocks()));
}

TEST(SwapBlockTest, EncodesLittleEndianWords) {
  TSwapBlock block{0x0102, 0x0304, 0, 0x0506, 0x0708, 0x090A};
  auto bytes = block.Encode();
  // Six words take 12 bytes, low byte first, so 0x0102 becomes 2, 1; four zero bytes fill up the
  // paragraph.
  const uint8_t expected[16] = {2, 1, 4, 3, 0, 0, 6, 5, 8, 7, 0x0A, 9, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected));
  EXPECT_EQ(TSwapBlock::Decode(bytes), block);
}

}  // namespace
