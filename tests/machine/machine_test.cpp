// Whole programs on the machine, one for each group of services.
#include <filesystem>

#include "machine/machine.h"
#include "machine_fixture.h"
#include "platform/term/cp437.h"
#include "platform/term/key_codes.h"

namespace {

TEST_F(TMachineTest, ExitCodesComeBackAndOutputReachesTheScreen) {
  struct {
    std::vector<std::string> Defines;
    uint8_t Code;
  } cases[] = {{{"-DCODE=0"}, 0}, {{"-DCODE=7"}, 7}, {{"-DCODE=255"}, 255}, {{"-DCODE=0", "-DEND20"}, 0}};
  for (const auto& c : cases) {
    TMachine machine;
    LoadInto(machine, "exit_code.asm", "EXIT.COM", c.Defines);
    EXPECT_EQ(RunToEnd(machine), TMachineState::Ended);
    EXPECT_EQ(machine.EndReason(), TEndReason::Exit);
    EXPECT_EQ(machine.ExitCode(), c.Code);
    TTextScreen screen = machine.Screen();
    EXPECT_EQ(screen.Cells[0] & 0xFF, 'A');
    EXPECT_EQ(screen.Cells[80] & 0xFF, '!');  // after CR LF
    EXPECT_EQ(screen.CursorY, 1);
    EXPECT_EQ(screen.CursorX, 1);
  }
}

TEST_F(TMachineTest, ConsoleInputWaitsForKeysAndCostsNoInstructions) {
  Load("keys.asm");
  ASSERT_EQ(Run(), TMachineState::WaitingForKey);
  uint64_t executed = Machine.Executed();
  // Waiting again does nothing.
  EXPECT_EQ(Machine.Run(1000), TMachineState::WaitingForKey);
  EXPECT_LE(Machine.Executed(), executed + 1);
  Type("ab\r");
  EXPECT_EQ(Run(), TMachineState::WaitingForKey);
  EXPECT_EQ(Row(0), "ab");
  Type("x");
  Machine.TypeKey(kbF1);
  ASSERT_EQ(Run(), TMachineState::Ended);
  // Enter echoed CR only, so the rest overwrites "ab"; 08h does not echo;
  // F1 came as 0 and its scan code.
  EXPECT_EQ(Row(0), std::string("|x0") + static_cast<char>(kbF1 >> 8));
}

TEST_F(TMachineTest, ALineIsReadWithItsEditingAndGreeted) {
  Load("greet.asm");
  ASSERT_EQ(Run(), TMachineState::WaitingForKey);
  EXPECT_EQ(Row(0), "Wie heisst du?");
  // Backspace takes the typo back; the buffer holds 9 characters and a CR,
  // so the rest of a long name is not taken.
  Type("Adx\bam Riese!!");
  EXPECT_EQ(Machine.Run(100'000), TMachineState::WaitingForKey);
  Type("\r");
  ASSERT_EQ(Run(), TMachineState::Ended);
  EXPECT_EQ(Row(1), "Hallo, Adam Ries!");
}

TEST_F(TMachineTest, TheBiosScreenServicesAndTheVideoMemory) {
  Load("video.asm");
  ASSERT_EQ(Run(), TMachineState::WaitingForKey);
  TTextScreen screen = Machine.Screen();
  EXPECT_EQ(Word(0xF000), 0x184E);  // cursor read back
  // "x" and "y" fill row 24 to its end, "z" scrolls the screen up a row.
  EXPECT_EQ(Word(0xF002), 0x1801);
  EXPECT_EQ(Row(23), std::string(78, ' ') + "xy");
  EXPECT_EQ(Row(24), "z");
  // The letters written into video memory moved up with the screen.
  EXPECT_EQ(Row(0), "");
  EXPECT_EQ(Machine.Memory().Word(Linear(0xB800, 0)), 0x0720);
  EXPECT_EQ(Machine.Memory().Word(Linear(0xB800, 10 * 160 + 10)), 0x0720);
  // Rows 10 to 12 moved up; the new row 12 is blank in colour 4Eh.
  EXPECT_EQ(screen.Cells[12 * 80] >> 8, 0x4E);
  EXPECT_EQ(screen.Cells[11 * 80 + 5], 0x2F23);
  EXPECT_EQ(screen.Cells[11 * 80 + 7], 0x2F23);
  EXPECT_EQ(screen.Cells[11 * 80 + 8] & 0xFF, ' ');
  EXPECT_EQ(Word(0xF004), 0x5003);  // 80 columns, mode 3
  EXPECT_EQ(screen.CursorX, 5);
  EXPECT_EQ(screen.CursorY, 11);
  Machine.TypeKey(kbEnter);
  EXPECT_EQ(Run(), TMachineState::Ended);
}

TEST_F(TMachineTest, FilesAreCreatedWrittenReadFoundRenamedAndDeleted) {
  Work.Write("TEMP.TXT", "weg");
  Load("files.asm");
  ASSERT_EQ(Run(), TMachineState::Ended);
  // Each step: carry clear.
  auto step = [&](int n, int field) { return Word(static_cast<uint16_t>(0xF000 + n * 6 + field * 2)); };
  for (int n = 0; n < 8; ++n) EXPECT_EQ(step(n, 0), 0) << "step " << n;
  EXPECT_EQ(step(1, 1), 10);  // written
  EXPECT_EQ(step(2, 1), 4);   // position
  EXPECT_EQ(step(3, 1), 3);   // read
  std::string read(3, ' ');
  Machine.Memory().Read(Linear(Machine.Registers().DS, 0xF040), read.data(), 3);
  EXPECT_EQ(read, "456");
  std::vector<uint8_t> found = Machine.Memory().ZeroTerminated(Linear(Machine.Registers().DS, 0xF050), 13);
  EXPECT_EQ(std::string(found.begin(), found.end()), "DATEN.TXT");
  EXPECT_EQ(TTempDir::Read(Work / "NEU.TXT"), "0123456789");
  EXPECT_FALSE(std::filesystem::exists(Work / "DATEN.TXT"));
  EXPECT_FALSE(std::filesystem::exists(Work / "TEMP.TXT"));
}

TEST_F(TMachineTest, NoPathLeavesTheDrive) {
  TTempDir outside;
  std::filesystem::create_directory(Work / "UNTER");
  std::filesystem::create_directory(Work / "DRIVE");
  Work.Write("GEHEIM.TXT", "ausserhalb");
  Work.Write("DRIVE/DA.TXT", "innen");
  std::filesystem::create_directory(Work / "DRIVE/UNTER");
  // A link inside the drive that points out of it.
  std::filesystem::create_directory_symlink(Work.Path(), Work / "DRIVE/LINK");
  Load("paths.asm", "DRIVE/PATHS.COM");
  ASSERT_EQ(Run(), TMachineState::Ended);
  struct {
    const char* Name;
    uint16_t Error;  // 0: opened
  } expected[] = {{"..\\GEHEIM.TXT", 3}, {"C:\\..\\GEHEIM.TXT", 3}, {"\\UNTER\\..\\..\\GEHEIM.TXT", 3},
                  {"D:\\GEHEIM.TXT", 3}, {"AUX", 5},                 {"UNTER\\LPT1.TXT", 5},
                  {"LINK\\GEHEIM.TXT", 3}, {"unter\\..\\da.txt", 0},   {"NUL", 0}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    uint16_t at = static_cast<uint16_t>(0xF000 + i * 4);
    EXPECT_EQ(Word(at), expected[i].Error ? 1 : 0) << expected[i].Name;
    if (expected[i].Error) EXPECT_EQ(Word(at + 2), expected[i].Error) << expected[i].Name;
  }
}

TEST_F(TMachineTest, MemoryBlocksShrinkAllocateFailAndFree) {
  Load("memory.asm");
  ASSERT_EQ(Run(), TMachineState::Ended);
  auto step = [&](int n, int field) { return Word(static_cast<uint16_t>(0xF000 + n * 6 + field * 2)); };
  EXPECT_EQ(step(0, 0), 0);  // shrunk
  EXPECT_EQ(step(1, 0), 0);  // allocated
  uint16_t block = step(1, 1);
  EXPECT_EQ(block, Machine.Registers().DS + 0x1001);  // right behind the shrunk block
  EXPECT_EQ(step(2, 0), 1);
  EXPECT_EQ(step(2, 1), 8);
  EXPECT_EQ(step(2, 2), 0xA000 - (block + 0x1000) - 1);  // all that is left
  EXPECT_EQ(step(3, 0), 0);  // freed
  EXPECT_EQ(step(4, 0), 1);
  EXPECT_EQ(step(4, 1), 9);  // no block there
}

TEST_F(TMachineTest, AnExeIsRelocatedAndStartsAtItsEntryPoint) {
  Load("relocated.asm", "RELOC.EXE");
  ASSERT_EQ(Run(), TMachineState::Ended);
  EXPECT_EQ(Row(0), "Aus dem Datensegment");
  EXPECT_EQ(Machine.ExitCode(), 42);
}

TEST_F(TMachineTest, CtrlCEndsAConsoleCallOrGoesToTheProgramsHandler) {
  Load("ctrl_c.asm");
  ASSERT_EQ(Run(), TMachineState::WaitingForKey);
  Machine.TypeKey(kbCtrlC);
  ASSERT_EQ(Run(), TMachineState::Ended);
  EXPECT_EQ(Machine.EndReason(), TEndReason::CtrlC);
  EXPECT_EQ(Row(0), "^C");

  TMachine hooked;
  LoadInto(hooked, "ctrl_c.asm", "HOOK.COM", {"-DHOOK"});
  auto run = [&] { return RunToEnd(hooked); };
  ASSERT_EQ(run(), TMachineState::WaitingForKey);
  // The first two breaks return by IRET: the call waits again.
  hooked.TypeKey(kbCtrlC);
  EXPECT_EQ(run(), TMachineState::WaitingForKey);
  hooked.TypeKey(kbCtrlC);
  EXPECT_EQ(run(), TMachineState::WaitingForKey);
  hooked.TypeKey(kbCtrlC);
  EXPECT_EQ(run(), TMachineState::Ended);
  EXPECT_EQ(hooked.EndReason(), TEndReason::CtrlC);
}

TEST_F(TMachineTest, CtrlBackslashEndsAnEndlessLoop) {
  Load("endless.asm");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Machine.Run(100'000), TMachineState::Runnable);
  Machine.Break();
  EXPECT_EQ(Machine.State(), TMachineState::Ended);
  EXPECT_EQ(Machine.EndReason(), TEndReason::UserBreak);
  EXPECT_EQ(Machine.Run(100'000), TMachineState::Ended);
}

TEST_F(TMachineTest, AHeavyServiceCallEndsTheRunAfterIt) {
  // Each call scrolls the screen 60,000 times: a run of many instructions
  // must come back after one of them, so that the caller sees its keys.
  Load("flood.asm");
  ASSERT_EQ(Machine.Run(100'000), TMachineState::Runnable);
  for (int i = 0; i < 3; ++i) {
    uint64_t before = Machine.Executed();
    EXPECT_EQ(Machine.Run(100'000), TMachineState::Runnable);
    EXPECT_LE(Machine.Executed() - before, 6u) << "one call, and the few instructions around it";
  }
  Machine.Break();
  EXPECT_EQ(Machine.EndReason(), TEndReason::UserBreak);
}

TEST_F(TMachineTest, AnUnsupportedCallEndsTheProgramNamingItAndWhere) {
  Load("unsupported.asm");
  ASSERT_EQ(Run(), TMachineState::Ended);
  EXPECT_EQ(Machine.EndReason(), TEndReason::Error);
  char where[32];
  std::snprintf(where, sizeof where, "%04X:0103", Machine.Registers().CS);
  EXPECT_EQ(Machine.Failure(),
            ToCp437("Nicht unterstützter DOS-Aufruf INT 21h, AH=5Bh bei ") + where);
}

}  // namespace
