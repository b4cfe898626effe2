/*
 * Loads small programs into a debug session and checks stepping, running, breakpoints, stepping
 * back and the listing's view of code and data. A command such as StepInto or Run is followed by
 * Finish, and only then are registers, memory and the current line read. The expected lines and
 * values belong to steps.asm and long.asm, so a change to those programs has to be carried over
 * here.
 */
#include "debugger/debug_session.h"

#include <gtest/gtest.h>

#include "session_fixture.h"

namespace {

using DebugSession = TSessionTest;

// What F7 and F8 do, one key each.
void Press(TDebugSession& session, char key) {
  // Any key other than 7 steps over; the tables use 8 for it.
  if (key == '7') session.StepInto();
  else session.StepOver();
  TSessionTest::Finish(session);
}

TEST_F(DebugSession, StepsThroughCallsLoopsStringsAndDosWithTheirRegistersAndFlags) {
  TDebugSession session;
  Load(session, "steps.asm");
  ASSERT_EQ(session.CurrentLine(), 4);
  const uint16_t sp = session.Machine().Registers().SP();
  // The rows build on each other: each one presses its keys from where the previous row stopped.
  // Stepping over CALL takes AX from 0Bh to 16h, because the procedure doubles it with a shift.
  // After INT 21h AX is 0221h, the function number 2 in AH and the character '!' (21h) in AL.
  struct {
    const char* Keys;  // F7 and F8
    int Line;
    uint16_t Ax;
    int Cx;           // -1: whatever it was
    uint32_t Flags;   // of kFlagCarry, Zero, Sign, Auxiliary, Parity, Overflow: those set
    int SpDelta = 0;
  } rows[] = {
      {"7", 5, 5, -1, 0},
      {"7", 6, 5, 3, 0},
      {"7", 7, 8, 3, 0},
      // Over LOOP: the loop's rounds until it falls through.
      {"8", 8, 0x0B, 0, 0},
      // Over CALL: the procedure and back, the stack as before.
      {"8", 9, 0x16, 0, 0},
      {"7777", 13, 0x16, 4, 0},
      // Over REP MOVSB: all four bytes.
      {"8", 14, 0x16, 0, 0},
      // Over INT 21h: DOS writes the character and answers it in AL.
      {"778", 17, 0x0221, 0, 0},
      // 0221h - 2: a borrow from the low nibble only.
      {"7", 18, 0x0221, 0, kFlagAuxiliary},
  };
  for (const auto& row : rows) {
    for (const char* k = row.Keys; *k; ++k) Press(session, *k);
    TRegisters r = session.Machine().Registers();
    EXPECT_EQ(session.CurrentLine(), row.Line) << row.Keys << " to line " << row.Line;
    EXPECT_EQ(r.AX(), row.Ax) << "line " << row.Line;
    if (row.Cx >= 0) EXPECT_EQ(r.CX(), row.Cx) << "line " << row.Line;
    // The other bits of EFLAGS are masked out, so the rows list arithmetic flags only.
    const uint32_t shown = kFlagCarry | kFlagZero | kFlagSign | kFlagAuxiliary | kFlagParity | kFlagOverflow;
    EXPECT_EQ(r.EFLAGS & shown, row.Flags) << "line " << row.Line;
    EXPECT_EQ(r.SP(), sp + row.SpDelta) << "line " << row.Line;
  }
  const TMachine& m = session.Machine();
  TRegisters r = m.Registers();
  // REP MOVSB leaves DI one past the last byte written, so DI - 1 is where the final 'd' of the
  // four bytes went. The cast keeps the offset within 16 bits.
  EXPECT_EQ(m.Memory().Byte(Linear(r.DS, static_cast<uint16_t>(r.DI() - 1))), 'd');
  EXPECT_EQ(m.Screen().Cells[0] & 0xFF, '!');
  Press(session, '7');
  Press(session, '7');
  EXPECT_TRUE(session.Ended());
  EXPECT_EQ(session.EndText(), "Programm beendet mit Exitcode 7");
}

TEST_F(DebugSession, StepIntoACallEntersTheProcedureWithTheReturnAddressOnTheStack) {
  TDebugSession session;
  Load(session, "steps.asm");
  for (const char* k = "7778"; *k; ++k) Press(session, *k);
  ASSERT_EQ(session.CurrentLine(), 8);
  TRegisters before = session.Machine().Registers();
  Press(session, '7');
  TRegisters r = session.Machine().Registers();
  EXPECT_EQ(session.CurrentLine(), 20);
  EXPECT_EQ(r.SP(), before.SP() - 2);
  // A near CALL takes 3 bytes and pushes a 2-byte offset, so the word at the new top of the stack
  // is the IP of the CALL plus 3.
  EXPECT_EQ(session.Machine().Memory().Word(Linear(r.SS, r.SP())), before.IP() + 3);
  EXPECT_EQ(session.InstructionAt(r.CS, r.IP()).Text(), "shl ax, 1");
}

TEST_F(DebugSession, RunsToALineAndStopsAtABreakpointInALoopUntilItIsCleared) {
  TDebugSession session;
  Load(session, "steps.asm");
  const uint16_t cs = session.CodeSegment();
  session.RunTo(cs, *session.Map().OffsetOf(17));
  Finish(session);
  EXPECT_EQ(session.CurrentLine(), 17);
  EXPECT_EQ(session.Machine().Registers().AX(), 0x0221);

  TDebugSession again;
  Load(again, "steps.asm");
  // Breakpoints are linear addresses, so the line's offset is first joined with the code segment.
  again.SetBreakpoints({Linear(cs, *again.Map().OffsetOf(6))});
  // Each Run leaves the breakpoint it stands on and stops there again one round later, with CX
  // counted down from 3 to 1.
  for (uint16_t cx : {3, 2, 1}) {
    again.Run();
    Finish(again);
    EXPECT_TRUE(again.AtBreakpoint());
    EXPECT_EQ(again.CurrentLine(), 6);
    EXPECT_EQ(again.Machine().Registers().CX(), cx);
  }
  again.SetBreakpoints({});
  again.Run();
  Finish(again);
  EXPECT_TRUE(again.Ended());
  EXPECT_FALSE(again.AtBreakpoint());
}

TEST_F(DebugSession, SteppingBackToTheStartRestoresEveryRegisterAndByte) {
  struct {
    const char* Program;
    bool OneRun;  // all in one run, taken back in one step
  } rows[] = {{"steps.asm", false}, {"long.asm", false}, {"long.asm", true}};
  for (const auto& row : rows) {
    TDebugSession session;
    Load(session, row.Program);
    const TRegisters startRegisters = session.Machine().Registers();
    const std::vector<uint8_t> start = Memory(session);
    int commands = 0;
    if (row.OneRun) {
      session.Run();
      Finish(session);
      commands = 1;
    } else {
      // The limit ends the loop even if the program never does; the assertion on Ended then fails.
      while (!session.Ended() && commands < 20'000) {
        Press(session, '7');
        ++commands;
      }
    }
    ASSERT_TRUE(session.Ended()) << row.Program;
    // The history counts instructions, not commands: long.asm has at least 10,000 steps even when
    // a single Run made them.
    EXPECT_GE(session.History().Steps(), row.Program == std::string("long.asm") ? 10'000u : 20u);
    bool outside = false, anyOutside = false;
    int back = 0;
    // One StepBack takes back one whole command, so the single Run needs one call and the stepped
    // programs as many as there were key presses. It returns false when nothing is left to take
    // back.
    while (session.StepBack(outside)) {
      anyOutside |= outside;
      ++back;
    }
    EXPECT_EQ(back, commands) << row.Program;
    EXPECT_TRUE(anyOutside) << "back over the program's end";
    EXPECT_EQ(session.Machine().Registers(), startRegisters) << row.Program;
    EXPECT_TRUE(Memory(session, start) == start) << row.Program;
    EXPECT_EQ(session.EndText(), "");
    // And it runs again to the same end.
    session.Run();
    Finish(session);
    EXPECT_TRUE(session.Ended());
  }
}

TEST_F(DebugSession, TheWayBackReachesAsFarAsTheStepsKept) {
  TDebugSession session(100);
  Load(session, "long.asm");
  for (int i = 0; i < 150; ++i) Press(session, '7');
  int back = 0;
  bool outside = false;
  while (session.StepBack(outside)) ++back;
  // Of the 150 steps only the last 100 are kept, so the way back ends 50 steps after the start at
  // offset 100h.
  EXPECT_EQ(back, 100);
  EXPECT_NE(session.Machine().Registers().IP(), 0x100);
}

TEST_F(DebugSession, TheListingsDataLinesShowAsDataAndTheirBytesAsTheyAreNow) {
  TDebugSession session;
  Load(session, "steps.asm");
  const uint16_t cs = session.CodeSegment();
  const uint16_t text = session.Map().FindLabel("text")->Offset, copy = session.Map().FindLabel("copy")->Offset;
  EXPECT_EQ(session.ShownAt(cs, text).Text(), "db 'abcd'");
  EXPECT_EQ(session.ShownAt(cs, copy).Text(), "db 00h, 00h, 00h, 00h");
  // Writes straight into the machine's memory: the listing says which bytes are data, but their
  // values come from memory. 0Dh is no printable character and shows as hex, while 'x' shows as
  // itself.
  session.Machine().Memory().SetByte(Linear(cs, static_cast<uint16_t>(copy + 1)), 0x0D);
  session.Machine().Memory().SetByte(Linear(cs, static_cast<uint16_t>(copy + 2)), 'x');
  EXPECT_EQ(session.ShownAt(cs, copy).Text(), "db 00h, 0dh, 'x', 00h");
  // Code stays code.
  EXPECT_EQ(session.ShownAt(cs, 0x100).Text(), "mov ax, 5");
}

TEST_F(DebugSession, WithoutAListingItStepsOnTheCodeAlone) {
  TDebugSession session;
  Load(session, "steps.asm", false);
  EXPECT_TRUE(session.Map().Empty());
  EXPECT_EQ(session.CurrentLine(), 0);
  Press(session, '7');
  // The first instruction, mov ax, 5, is 3 bytes long, which takes IP from 100h to 103h without
  // help from a listing.
  EXPECT_EQ(session.Machine().Registers().IP(), 0x103);
}

}  // namespace
