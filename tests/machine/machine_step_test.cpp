// Single steps with their records, and undoing them.
#include <filesystem>

#include "machine/memory_map.h"
#include "machine_fixture.h"
#include "platform/term/key_codes.h"

namespace {

std::vector<uint8_t> Snapshot(const TMachine& machine) {
  return std::vector<uint8_t>(machine.Memory().Bytes(), machine.Memory().Bytes() + kMemorySize);
}

TEST_F(TMachineTest, StepsUndoneRestoreEveryRegisterAndByte) {
  Load("step.asm");
  TRegisters startRegisters = Machine.Registers();
  std::vector<uint8_t> startMemory = Snapshot(Machine);
  std::vector<TStepRecord> records;
  while (Machine.State() == TMachineState::Runnable && records.size() < 100) {
    records.emplace_back();
    Machine.Step(records.back());
  }
  ASSERT_EQ(Machine.State(), TMachineState::Ended);
  EXPECT_EQ(Machine.Screen().Cells[0], 0x1F53);  // 'S' over the 'X', in its colour
  EXPECT_EQ(Machine.Registers().BX(), 0x1234);
  // Each step records the registers before it.
  EXPECT_EQ(records[0].Before, startRegisters);
  EXPECT_EQ(records[1].Before.AX(), 0x1234);
  for (auto it = records.rbegin(); it != records.rend(); ++it) Machine.Undo(*it);
  EXPECT_EQ(Machine.Registers(), startRegisters);
  // The BIOS's tick count moves on by itself; everything else is as it was.
  std::vector<uint8_t> now = Snapshot(Machine);
  for (uint32_t at = BiosData(bdTicks); at < BiosData(bdTicks) + 4; ++at) now[at] = startMemory[at];
  EXPECT_TRUE(now == startMemory);
  EXPECT_EQ(Machine.State(), TMachineState::Runnable);
  // And the program runs again as before.
  EXPECT_EQ(Run(), TMachineState::Ended);
  EXPECT_EQ(Machine.Registers().BX(), 0x1234);
}

TEST_F(TMachineTest, AStepThatWaitsForAKeyIsFinishedWithTheSameRecord) {
  Load("greet.asm");
  TStepRecord record;
  while (Machine.Step(record) == TMachineState::Runnable) {
  }
  ASSERT_EQ(Machine.State(), TMachineState::WaitingForKey);
  std::vector<uint8_t> before = Snapshot(Machine);
  TRegisters registers = Machine.Registers();
  Type("Eva");
  EXPECT_EQ(Machine.Step(record), TMachineState::WaitingForKey);
  Type("\r");
  EXPECT_EQ(Machine.Step(record), TMachineState::Runnable);
  EXPECT_EQ(record.Before, registers);
  EXPECT_EQ(Row(0), "Wie heisst du? Eva");
  Machine.Undo(record);
  // The echo and the line in the program's buffer are gone; the keys read
  // are back in the keyboard buffer, to be read again.
  std::vector<uint8_t> now = Snapshot(Machine);
  for (uint32_t at = BiosData(bdKeyHead); at < BiosData(bdKeyBufferEnd); ++at) now[at] = before[at];
  for (uint32_t at = BiosData(bdTicks); at < BiosData(bdTicks) + 4; ++at) now[at] = before[at];
  EXPECT_TRUE(now == before);
  EXPECT_EQ(Row(0), "Wie heisst du?");
  EXPECT_EQ(Machine.Registers(), registers);
  EXPECT_EQ(Run(), TMachineState::Ended);
  EXPECT_EQ(Row(1), "Hallo, Eva!");
}

TEST_F(TMachineTest, AStepThatWritesAFileSaysItReachedOutside) {
  Load("files.asm");
  bool outside = false;
  TStepRecord record;
  while (Machine.Step(record) == TMachineState::Runnable) outside |= record.Outside;
  EXPECT_TRUE(outside);
  EXPECT_TRUE(std::filesystem::exists(Work / "NEU.TXT"));
}

TEST_F(TMachineTest, HandlesZeroAndOneRedirectedByTheProgram) {
  Work.Write("EINGABE.TXT", "okZeile\r\nRest");
  Load("redirect.asm");
  ASSERT_EQ(Run(), TMachineState::Ended) << Machine.Failure();
  EXPECT_EQ(TTempDir::Read(Work / "AUSGABE.TXT"), "umgeleitet:ok.Zeile");
  EXPECT_EQ(Row(0), "");
}

}  // namespace

namespace {

// Keeps every record of a recorded run; stops before one address.
class TRecorder : public TStepSink {
 public:
  bool StopBefore(uint16_t, uint16_t offset) override { return offset == StopAt; }
  void Stepped(TStepRecord& record) override { Records.push_back(std::move(record)); }
  std::vector<TStepRecord> Records;
  uint16_t StopAt = 0;
};

TEST_F(TMachineTest, ARecordedRunRecordsEachInstructionAsAStepDoes) {
  TMachine stepped;
  LoadInto(stepped, "step.asm", "STEP.COM");
  Load("step.asm");
  std::vector<uint8_t> start = Snapshot(Machine);
  TRecorder recorder;
  // Runs of one and two instructions, then the rest: the records match
  // those of single steps, one per instruction.
  Machine.RunRecorded(1, recorder);
  Machine.RunRecorded(2, recorder);
  EXPECT_EQ(recorder.Records.size(), 3u);
  EXPECT_EQ(Machine.RunRecorded(1'000, recorder), TMachineState::Ended);
  std::vector<TStepRecord> steps;
  while (stepped.State() == TMachineState::Runnable) {
    steps.emplace_back();
    stepped.Step(steps.back());
  }
  ASSERT_EQ(recorder.Records.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(recorder.Records[i].Before, steps[i].Before) << i;
    EXPECT_EQ(recorder.Records[i].Changes.size(), steps[i].Changes.size()) << i;
  }
  EXPECT_EQ(Machine.Executed(), steps.size());
  for (auto it = recorder.Records.rbegin(); it != recorder.Records.rend(); ++it) Machine.Undo(*it);
  std::vector<uint8_t> now = Snapshot(Machine);
  for (uint32_t at = BiosData(bdTicks); at < BiosData(bdTicks) + 4; ++at) now[at] = start[at];
  EXPECT_TRUE(now == start);
}

TEST_F(TMachineTest, ARecordedRunStopsBeforeTheInstructionItsSinkNames) {
  Load("step.asm");
  TRecorder recorder;
  recorder.StopAt = 0x100;  // the first instruction: a run never stops before its first
  Machine.RunRecorded(1, recorder);
  recorder.StopAt = 0x10D;  // rep movsb
  EXPECT_EQ(Machine.RunRecorded(1'000, recorder), TMachineState::Runnable);
  EXPECT_EQ(Machine.Registers().IP(), 0x10D);
  EXPECT_EQ(recorder.Records.size(), 5u);
  // Going on from there, it is the first again.
  Machine.RunRecorded(1, recorder);
  EXPECT_EQ(recorder.Records.size(), 6u);
}

TEST_F(TMachineTest, ARecordedRunWaitingForAKeyFinishesTheRecordWhenTheKeyIsThere) {
  Load("greet.asm");
  TRecorder recorder;
  EXPECT_EQ(Machine.RunRecorded(100'000, recorder), TMachineState::WaitingForKey);
  size_t before = recorder.Records.size();
  TRegisters waiting = Machine.Registers();
  Type("Eva\r");
  EXPECT_EQ(Machine.RunRecorded(1, recorder), TMachineState::Runnable);
  ASSERT_EQ(recorder.Records.size(), before + 1);
  EXPECT_EQ(recorder.Records.back().Before, waiting);
  EXPECT_EQ(Row(0), "Wie heisst du? Eva");
}

}  // namespace
