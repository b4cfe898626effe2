/*
 * Opens help files built in memory and checks what GetTopic returns for good, missing and damaged
 * contents. The constructor reads the header and the index; GetTopic then looks up a context and
 * reads its record from the stream. Whatever goes wrong, the caller gets a topic to show, at worst
 * the no-help topic, while the stream's status tells whether the file itself could be opened and
 * indexed. The history of shown topics is global, so SetUp clears it.
 */
#include "help/help_file.h"

#include <gtest/gtest.h>

#include <string>

#include "help_fixture.h"

namespace {

class HelpFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterHelpTypes();
    ClearHistoryForTest();
  }
  static THelpFile Open(const std::string& bytes) {
    return THelpFile(std::make_unique<TMemoryStream>(bytes));
  }
};

// The no-help topic's exact bytes: a carriage return, then the message.
const std::string NoHelpText = std::string("\r Keine Hilfe verf") + '\x81' + "gbar.";

// Compares the bytes as well as the wrap flag and the references, so an ordinary topic with a
// similar text does not pass.
bool IsNoHelp(THelpTopic& topic) {
  return topic.Paragraphs().size() == 1 && topic.Paragraphs()[0].Text == NoHelpText &&
         !topic.Paragraphs()[0].Wrap && topic.GetNumCrossRefs() == 0;
}

// Context 40000 lies above 32767, so a lookup that took contexts as signed 16-bit numbers would
// see it as negative.
std::string ThreeTopics() {
  return HelpFileBytes({{2, TopicRecord({{0, "Hilfe zur Hilfe"}})},
                        {10000, TopicRecord({{1, "Inhalt"}}, {{2, 1, 6}})},
                        {40000, TopicRecord({{0, "MOV"}})}});
}

TEST_F(HelpFileTest, ReadsTheIndexAndFindsEveryTopic) {
  THelpFile file = Open(ThreeTopics());
  EXPECT_EQ(file.Stream().Status, stOk);
  EXPECT_EQ(file.Index().Used(), 3);
  // Opening alone does not count as showing a topic; the flag is set by the time the loop has
  // fetched some.
  EXPECT_FALSE(file.TopicShown());
  const std::pair<int, const char*> expected[] = {{2, "Hilfe zur Hilfe"}, {10000, "Inhalt"},
                                                   {40000, "MOV"}};
  for (const auto& [context, text] : expected) {
    auto topic = file.GetTopic(static_cast<uint16_t>(context));
    topic->SetWidth(76);
    EXPECT_EQ(topic->GetLine(1), text) << context;
  }
  EXPECT_TRUE(file.TopicShown());
}

TEST_F(HelpFileTest, MissingContextsShowTheNoHelpTopic) {
  THelpFile file = Open(ThreeTopics());
  // The contexts lie before, between and after those in the index, as well as right next to
  // existing ones.
  for (uint16_t context : {0, 1, 3, 9999, 10001, 65535}) {
    auto topic = file.GetTopic(context);
    EXPECT_TRUE(IsNoHelp(*topic)) << context;
  }
  auto topic = NoHelpTopic();
  // The 24 bytes are the carriage return, 17 characters up to the umlaut, the umlaut as a single
  // byte and 5 more.
  EXPECT_EQ(topic->Paragraphs()[0].Text.size(), 24u);
  topic->SetWidth(76);
  EXPECT_EQ(topic->NumLines(), 2);
  EXPECT_EQ(topic->GetLine(1), "");
  EXPECT_EQ(topic->GetLine(2), NoHelpText.substr(1));
}

TEST_F(HelpFileTest, AFileWithoutSignatureHasNoTopics) {
  std::string wrongSignature = ThreeTopics();
  wrongSignature[0] = 'X';
  for (const std::string& bytes : {wrongSignature, std::string("FBHF"), std::string()}) {
    THelpFile file = Open(bytes);
    // A missing signature is no stream error: the file counts as having an empty index, placed
    // right behind the 12-byte header.
    EXPECT_EQ(file.Stream().Status, stOk);
    EXPECT_EQ(file.Index().Used(), 0);
    EXPECT_EQ(file.IndexPos(), 12);
    EXPECT_TRUE(IsNoHelp(*file.GetTopic(10000)));
  }
}

TEST_F(HelpFileTest, HistorySpansHelpFileObjects) {
  {
    THelpFile first = Open(ThreeTopics());
    first.GetTopic(10000);
    first.GetTopic(40000);  // help closed on this topic
  }
  THelpFile second = Open(ThreeTopics());
  second.GetTopic(2);
  // The history now holds 10000, 40000 and 2, so one step back from 2 gives the last topic of the
  // first object.
  auto back = second.GetTopic(hcPrevTopic);
  back->SetWidth(76);
  EXPECT_EQ(back->GetLine(1), "MOV");
}

TEST_F(HelpFileTest, PreviousTopicWithEmptyHistoryShowsContextZero) {
  THelpFile withoutZero = Open(ThreeTopics());
  // Context 0 is looked up like any other, so its result depends on whether the file has such a
  // topic.
  EXPECT_TRUE(IsNoHelp(*withoutZero.GetTopic(hcPrevTopic)));

  THelpFile withZero = Open(HelpFileBytes({{0, TopicRecord({{0, "Null"}})}}));
  auto topic = withZero.GetTopic(hcPrevTopic);
  topic->SetWidth(76);
  EXPECT_EQ(topic->GetLine(1), "Null");
}

// Puts an index record directly behind the header, at position 12. The length field counts what
// follows it, the 4 bytes of the index position and the body.
std::string WithIndex(const std::string& indexBody) {
  TBytes file;
  file.Raw("FBHF").U32(4 + static_cast<int64_t>(indexBody.size())).U32(12).Raw(indexBody);
  return file.Str();
}

struct DamagedIndexCase {
  const char* name;
  std::string bytes;
  int status;
};

class DamagedIndexTest : public HelpFileTest,
                         public ::testing::WithParamInterface<DamagedIndexCase> {};

// Each case must give its own status and yet leave an index that can be searched, so that GetTopic
// still answers.
TEST_P(DamagedIndexTest, IsReportedAndLeavesNoTopics) {
  THelpFile file = Open(GetParam().bytes);
  EXPECT_EQ(file.Stream().Status, GetParam().status);
  EXPECT_EQ(file.Index().Used(), 0);
  EXPECT_TRUE(IsNoHelp(*file.GetTopic(10000)));
}

// An index record holds its type, the used count, the capacity, then the contexts of 2 bytes and
// the offsets of 4. A capacity of 30000 would need 180000 bytes, far more than the file has, and a
// count of 0xFFFF reads as -1. A wrong or unknown type gives stGetError, impossible counts give
// stReadError.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedIndexTest,
    ::testing::Values(
        DamagedIndexCase{"OffsetBeyondFile", TBytes().Raw("FBHF").U32(4).U32(5000).Str(), stError},
        DamagedIndexCase{"HeaderCut", TBytes().Raw("FBHF").U16(0).Str(), stError},
        DamagedIndexCase{"WrongRecordType", WithIndex(TopicRecord({{0, "x"}})), stGetError},
        DamagedIndexCase{"UnknownRecordType", WithIndex(TBytes().U16(777).U16(0).Str()),
                         stGetError},
        DamagedIndexCase{"CapacityBeyondFile",
                         WithIndex(TBytes().U16(10001).U16(1).U16(30000).U16(1).U32(12).Str()),
                         stReadError},
        DamagedIndexCase{"UsedAboveCapacity",
                         WithIndex(TBytes().U16(10001).U16(2).U16(1).U16(1).U32(12).Str()),
                         stReadError},
        DamagedIndexCase{"NegativeCount", WithIndex(TBytes().U16(10001).U16(0xFFFF).U16(0).Str()),
                         stReadError}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpFileTest, AnEmptyIndexFindsNothing) {
  THelpFile file = Open(WithIndex(TBytes().U16(10001).U16(0).U16(0).Str()));
  EXPECT_EQ(file.Stream().Status, stOk);
  EXPECT_TRUE(IsNoHelp(*file.GetTopic(0)));
}

// Context 2 leads to an index record, 3 to an unknown type and 4 to a paragraph that claims 900
// bytes, more than the file still has. Context 5 is read last through the same stream, so an
// earlier error must not block it.
TEST_F(HelpFileTest, DamagedTopicsShowNoHelpAndLeaveTheOthersReadable) {
  std::string bytes = HelpFileBytes({{1, TopicRecord({{0, "eins"}})},
                                     {2, TBytes().U16(10001).U16(0).U16(0).Str()},
                                     {3, TBytes().U16(4242).Str()},
                                     {4, TBytes().U16(10000).U16(1).U16(900).Str()},
                                     {5, TopicRecord({{0, "letzte"}})}});
  THelpFile file = Open(bytes);
  ASSERT_EQ(file.Stream().Status, stOk);
  for (uint16_t context : {2, 3, 4}) {
    EXPECT_TRUE(IsNoHelp(*file.GetTopic(context))) << context;
  }
  auto last = file.GetTopic(5);
  last->SetWidth(76);
  EXPECT_EQ(last->GetLine(1), "letzte");
}

TEST_F(HelpFileTest, TopicOffsetsOutsideTheFileShowNoHelp) {
  TBytes index;
  // After the three contexts come the offsets: 0 points at the signature, -5 before the file and 1
  // << 30 far behind its end.
  index.U16(10001).U16(3).U16(3).U16(1).U16(2).U16(3).U32(0).U32(-5).U32(1 << 30);
  THelpFile file = Open(WithIndex(index.Str()));
  ASSERT_EQ(file.Stream().Status, stOk);
  for (uint16_t context : {1, 2, 3}) {
    EXPECT_TRUE(IsNoHelp(*file.GetTopic(context))) << context;
  }
}

TEST_F(HelpFileTest, AMissingFileLeavesAnErrorForTheCaller) {
  // The directory fehlt is not there, so opening fails; the constructor only records this in
  // Status.
  THelpFile file(std::make_unique<TBufStream>(::testing::TempDir() + "fehlt/VARNO.HLP"));
  EXPECT_NE(file.Stream().Status, stOk);
  EXPECT_TRUE(IsNoHelp(*file.GetTopic(10000)));
}

}  // namespace
