#include "debugger/debug_session.h"

#include <array>

#include "debugger/program_screen.h"

namespace {

// Instructions run between looks at the clock.
constexpr uint64_t kChunk = 10'000;
// Bytes an instruction takes at most.
constexpr uint16_t kLongestInstruction = 15;
// The bytes marked as written by the last command; a long run writes far
// more than any window shows.
constexpr size_t kWrittenKept = 1 << 16;

// Bytes a data row of the Code window shows.
constexpr size_t kDataPerRow = 8;

// The operands of a "db": printable characters in quotes, the others in
// hex ("'Hallo', 0dh, 0ah").
std::string DataText(const std::vector<uint8_t>& bytes) {
  std::string text;
  bool quoted = false;
  for (uint8_t b : bytes) {
    bool printable = b >= 0x20 && b < 0x7F && b != '\'';
    if (quoted && !printable) {
      text += '\'';
      quoted = false;
    }
    if (!quoted && !text.empty()) text += ", ";
    if (printable) {
      if (!quoted) text += '\'';
      quoted = true;
      text += static_cast<char>(b);
    } else {
      text += AsmHexByte(b);
    }
  }
  if (quoted) text += '\'';
  return text;
}

// What the program's screen is made of: the BIOS data area (mode,
// cursor) and the text video memory.
bool ShowsOnScreen(uint32_t linear) {
  return (linear >= 0x400 && linear < 0x500) || (linear >= 0xB8000 && linear < 0xC0000);
}

}  // namespace

bool TDebugSession::Load(const std::string& program, const std::string& parameters, const std::string& listing,
                         std::string& error) {
  if (!Machine_.Load(program, parameters, error)) return false;
  Map_ = TSourceMap(ParseListing(listing));
  Before_ = Machine_.Registers();
  CodeSegment_ = Before_.CS;
  return true;
}

int TDebugSession::CurrentLine() const {
  TRegisters r = Machine_.Registers();
  return r.CS == CodeSegment_ ? Map_.LineAt(r.IP()) : 0;
}

TInstruction TDebugSession::InstructionAt(uint16_t segment, uint16_t offset) const {
  std::array<uint8_t, kLongestInstruction> bytes;
  for (uint16_t i = 0; i < bytes.size(); ++i)
    bytes[i] = Machine_.Memory().Byte(Linear(segment, static_cast<uint16_t>(offset + i)));
  return Disassembler_.Decode(bytes.data(), bytes.size(), offset);
}

TInstruction TDebugSession::ShownAt(uint16_t segment, uint16_t offset) const {
  const TRegisters r = Machine_.Registers();
  std::optional<uint32_t> end = segment == CodeSegment_ ? Map_.DataEnd(offset) : std::nullopt;
  if (!end || (segment == r.CS && offset == r.IP())) return InstructionAt(segment, offset);
  std::vector<uint8_t> bytes;
  for (uint32_t at = offset; at < *end && bytes.size() < kDataPerRow; ++at)
    bytes.push_back(Machine_.Memory().Byte(Linear(segment, static_cast<uint16_t>(at))));
  TInstruction data;
  data.Size = static_cast<uint8_t>(bytes.size());
  data.Mnemonic = "db";
  data.Operands = DataText(bytes);
  return data;
}

void TDebugSession::Begin(TGoal goal) {
  if (Ended() || Running()) return;
  AtBreakpoint_ = false;
  Before_ = Machine_.Registers();
  Written_.clear();
  History_.BeginGroup();
  Goal_ = goal;
}

void TDebugSession::StepInto() { Begin(TGoal::Step); }

void TDebugSession::StepOver() {
  TRegisters r = Machine_.Registers();
  TInstruction in = InstructionAt(r.CS, r.IP());
  if (in.Kind == TInstructionKind::Other) {
    StepInto();
    return;
  }
  // Back after it, on the same stack or one less deep: a recursive call
  // passes the same address deeper down.
  TargetSegment_ = r.CS;
  TargetOffset_ = static_cast<uint16_t>(r.IP() + in.Size);
  TargetSp_ = r.SP();
  Begin(TGoal::StepOver);
}

void TDebugSession::RunTo(uint16_t segment, uint16_t offset) {
  TargetSegment_ = segment;
  TargetOffset_ = offset;
  Begin(TGoal::RunTo);
}

void TDebugSession::Run() { Begin(TGoal::Run); }

bool TDebugSession::Continue(std::chrono::milliseconds budget) {
  auto until = std::chrono::steady_clock::now() + budget;
  while (Running()) {
    if (Machine_.State() == TMachineState::WaitingForKey) return true;
    TMachineState state = Machine_.RunRecorded(kChunk, *this);
    if (state == TMachineState::Ended) Goal_ = TGoal::None;
    if (!Running()) break;
    if (state == TMachineState::WaitingForKey || Machine_.Polling() || std::chrono::steady_clock::now() >= until)
      return true;
  }
  return false;
}

bool TDebugSession::StopBefore(uint16_t segment, uint16_t offset) {
  bool stop = false;
  if (Breakpoints_.count(Linear(segment, offset))) {
    AtBreakpoint_ = true;
    stop = true;
  }
  switch (Goal_) {
    case TGoal::Step: stop = true; break;
    case TGoal::StepOver:
      stop |= segment == TargetSegment_ && offset == TargetOffset_ && Machine_.Registers().SP() >= TargetSp_;
      break;
    case TGoal::RunTo: stop |= segment == TargetSegment_ && offset == TargetOffset_; break;
    default: break;
  }
  if (stop) Goal_ = TGoal::None;
  return stop;
}

void TDebugSession::Wrote(const std::vector<TMemoryChange>& changes) {
  bool screen = false;
  for (const TMemoryChange& change : changes) {
    if (Written_.size() < kWrittenKept) Written_.insert(change.Address);
    screen |= ShowsOnScreen(change.Address);
  }
  ScreenVersion_ += screen;
}

void TDebugSession::Stepped(TStepRecord& record) {
  Wrote(record.Changes);
  History_.Add(std::move(record));
}

void TDebugSession::WriteByte(uint32_t linear, uint8_t value) {
  Machine_.Memory().SetByte(linear, value);
  ScreenVersion_ += ShowsOnScreen(linear);
}

void TDebugSession::End(std::string why) {
  Goal_ = TGoal::None;
  if (!Ended()) Machine_.Break();
  EndedBy_ = std::move(why);
  History_.Clear();
}

bool TDebugSession::StepBack(bool& outside) {
  outside = false;
  if (!EndedBy_.empty()) return false;
  // A run that goes on (or waits for a key) stops, and its steps are the
  // ones taken back.
  Goal_ = TGoal::None;
  // Past the program's end its files stay closed.
  const bool wasEnded = Ended();
  std::vector<TStepRecord> group;
  while (group.empty() && !History_.Empty()) group = History_.TakeLastGroup();
  if (group.empty()) return false;
  Before_ = Machine_.Registers();
  Written_.clear();
  for (const TStepRecord& record : group) {
    Machine_.Undo(record);
    outside |= record.Outside;
    Wrote(record.Changes);
  }
  outside |= wasEnded;
  AtBreakpoint_ = false;
  return true;
}

std::string TDebugSession::EndText() const {
  if (!EndedBy_.empty()) return EndedBy_;
  if (!Ended()) return {};
  if (Machine_.EndReason() == TEndReason::Error) return Machine_.Failure();
  return ProgramEndText(Machine_);
}
