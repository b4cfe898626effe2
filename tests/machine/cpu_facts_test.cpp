// The processor the machine emulates, where it differs from an 8086 (the
// README and the help name these facts), and the guests that would stop
// the host's emulation library.
#include "machine_fixture.h"
#include "platform/term/cp437.h"

namespace {

TEST_F(TMachineTest, TheProcessorsFacts) {
  struct {
    int Fact;
    uint16_t Ax;  // where an 8086 differs, its value in the comment
  } cases[] = {
      {1, 0xFFFE},  // 8086: FFFC, the value after the decrement
      {2, 0x0000},  // 80186 and later: 2, the count cut to 33 & 31 = 1
      {3, 0x0002},  // 8086: F002
      {6, 0x0056},
  };
  for (const auto& c : cases) {
    TMachine machine;
    LoadInto(machine, "cpu_facts.asm", "FACT.COM", {"-DFACT=" + std::to_string(c.Fact)});
    RunToEnd(machine);
    EXPECT_EQ(machine.EndReason(), TEndReason::Exit) << c.Fact << machine.Failure();
    EXPECT_EQ(machine.Registers().AX(), c.Ax) << "fact " << c.Fact;
  }
}

TEST_F(TMachineTest, ExceptionsAndJumpsIntoNowhereEndTheProgramWithTheirPlace) {
  const char* kProtection =
      "Schutzverletzung: Zugriff über das Ende eines Segments hinaus oder Befehl länger als 15 Bytes (INT 0Dh)";
  struct {
    int Fact;
    const char* Text;
    uint16_t Offset;
  } cases[] = {
      {4, "Ungültiger Befehl (INT 06h)", 0x0100},
      {7, "Divisionsfehler (Division durch Null oder Ergebnis zu groß, INT 00h)", 0x0100},
      {8, "Divisionsfehler (Division durch Null oder Ergebnis zu groß, INT 00h)", 0x010F},
      {9, kProtection, 0x0100},
      {11, kProtection, 0x0100},
      {10, "Sprung ins Leere: Ausführung außerhalb des Programmspeichers", 0x0000},
  };
  for (const auto& c : cases) {
    TMachine machine;
    LoadInto(machine, "cpu_facts.asm", "FACT.COM", {"-DFACT=" + std::to_string(c.Fact)});
    uint16_t cs = machine.Registers().CS;
    RunToEnd(machine);
    ASSERT_EQ(machine.EndReason(), TEndReason::Error) << c.Fact;
    char where[16];
    std::snprintf(where, sizeof where, " bei %04X:%04X", c.Fact == 10 ? 0 : cs, c.Offset);
    EXPECT_EQ(machine.Failure(), ToCp437(c.Text) + where);
  }
}

TEST_F(TMachineTest, AProgramsOwnDivisionHandlerGetsTheAddressOfTheDivision) {
  Load("cpu_facts.asm", "FACT.COM", {"-DFACT=5"});
  ASSERT_EQ(Run(), TMachineState::Ended);
  EXPECT_EQ(Machine.EndReason(), TEndReason::Exit);
  EXPECT_EQ(Machine.ExitCode(), 0);  // 8086: 2, the address after DIV BL
}

}  // namespace
