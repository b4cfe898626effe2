/*
 * Entry point for the DOS interrupts: Call picks the interrupt and Function the service by AH,
 * answering short requests itself and passing the others to the method for their group. The DTA
 * address, current directory, break flag and current PSP are kept in the machine's memory, not in
 * members. Character services use handles 0 and 1, so they follow a redirection to a file. An
 * input service that cannot finish returns before it sets its result, and a call that waits for a
 * key is made again later.
 */
#include "machine/dos.h"

#include "platform/dos/local_clock.h"
#include "machine/memory_map.h"

namespace {

constexpr uint8_t kEndOfFile = 0x1A;
// What DOS reports for the boot drive and the number of drives: C:.
constexpr uint8_t kDriveC = 2;

}  // namespace

// False means that the interrupt is not one of those handled here.
bool TDos::Call(uint8_t interrupt, TServiceCall& call) {
  switch (interrupt) {
    case 0x20:
    case 0x27:
      call.End = TServiceEnd::ProgramEnded;
      call.ExitCode = 0;
      return true;
    case 0x21: Function(call); return true;
    case 0x29: Console_.Write(call.R.AL()); return true;
    default: return false;
  }
}

uint32_t TDos::Dta() const {
  return Linear(Memory_.Word(DosData(ddDtaSegment)), Memory_.Word(DosData(ddDtaOffset)));
}

std::string TDos::CurrentDirectory() const {
  std::vector<uint8_t> dir = Memory_.ZeroTerminated(DosData(ddCurrentDir), ddCurrentDirSize - 1);
  return std::string(dir.begin(), dir.end());
}

void TDos::Function(TServiceCall& call) {
  TRegisters& r = call.R;
  switch (r.AH()) {
    case 0x00:
      call.End = TServiceEnd::ProgramEnded;
      call.ExitCode = 0;
      break;
    case 0x01: case 0x02: case 0x06: case 0x07: case 0x08: case 0x09: case 0x0A: case 0x0B: case 0x0C:
      Character(call);
      break;
    case 0x0D: break;
    // The answer is the number of drives, 3, not a drive; DL is ignored as there is no other drive
    // to select. Function 19h counts drives from 0 (C: is 2), while 3305h below counts from 1 (C:
    // is 3).
    case 0x0E: r.SetAL(kDriveC + 1); break;
    case 0x19: r.SetAL(kDriveC); break;
    case 0x1A:
      Memory_.SetWord(DosData(ddDtaOffset), r.DX());
      Memory_.SetWord(DosData(ddDtaSegment), r.DS);
      break;
    case 0x2F:
      r.SetBX(Memory_.Word(DosData(ddDtaOffset)));
      r.ES = Memory_.Word(DosData(ddDtaSegment));
      break;
    case 0x25: case 0x35: Vectors(call); break;
    case 0x2A: {
      // Read once, so that all fields belong to the same moment.
      TLocalTime now = LocalTimeNow();
      r.SetCX(static_cast<uint16_t>(now.Year));
      r.SetDH(static_cast<uint8_t>(now.Month));
      r.SetDL(static_cast<uint8_t>(now.Day));
      r.SetAL(static_cast<uint8_t>(now.WeekDay));
      break;
    }
    case 0x2C: {
      TLocalTime now = LocalTimeNow();
      r.SetCH(static_cast<uint8_t>(now.Hour));
      r.SetCL(static_cast<uint8_t>(now.Minute));
      r.SetDH(static_cast<uint8_t>(now.Second));
      r.SetDL(static_cast<uint8_t>(now.Hundredths));
      break;
    }
    case 0x30:
      r.SetAX(0x0005);  // DOS 5.0
      r.SetBX(0);
      r.SetCX(0);
      break;
    case 0x33:
      switch (r.AL()) {
        case 0x00: r.SetDL(Memory_.Byte(DosData(ddBreakCheck))); break;
        case 0x01: Memory_.SetByte(DosData(ddBreakCheck), r.DL() ? 1 : 0); break;
        case 0x05: r.SetDL(kDriveC + 1); break;
        case 0x06:
          r.SetBX(0x0005);
          r.SetDX(0);
          break;
        default: call.Unsupported(true); break;
      }
      break;
    case 0x39: case 0x3A: case 0x3B: case 0x47: Directories(call); break;
    case 0x3C: case 0x3D: case 0x41: case 0x43: case 0x56: Files(call); break;
    case 0x3E: case 0x3F: case 0x40: case 0x42: case 0x45: case 0x46: Handles(call); break;
    case 0x44: DeviceControl(call); break;
    case 0x48: case 0x49: case 0x4A: Memory(call); break;
    case 0x4C:
      call.End = TServiceEnd::ProgramEnded;
      call.ExitCode = r.AL();
      break;
    case 0x4D: r.SetAX(Memory_.Word(DosData(ddExitCode))); break;
    case 0x4E: case 0x4F: Find(call); break;
    case 0x51: case 0x62: r.SetBX(Memory_.Word(DosData(ddCurrentPsp))); break;
    default: call.Unsupported(); break;
  }
}

void TDos::Vectors(TServiceCall& call) {
  TRegisters& r = call.R;
  // Each entry of the interrupt table at address 0 takes four bytes, offset before segment; vector
  // 21h is at 84h.
  uint32_t vector = r.AL() * 4u;
  if (r.AH() == 0x25) {
    Memory_.SetWord(vector, r.DX());
    Memory_.SetWord(vector + 2, r.DS);
  } else {
    r.SetBX(Memory_.Word(vector));
    r.ES = Memory_.Word(vector + 2);
  }
}

void TDos::Memory(TServiceCall& call) {
  TRegisters& r = call.R;
  uint16_t segment = 0, largest = 0, error = 0;
  switch (r.AH()) {
    case 0x48:
      error = Blocks_.Allocate(r.BX(), Memory_.Word(DosData(ddCurrentPsp)), segment, largest);
      if (!error) r.SetAX(segment);
      break;
    case 0x49: error = Blocks_.Free(r.ES); break;
    case 0x4A: error = Blocks_.Resize(r.ES, r.BX(), largest); break;
  }
  // BX carries the largest possible size only when memory ran out; with another error it keeps the
  // program's value. Programs use this by asking for FFFFh paragraphs to learn what is free.
  if (error == deNoMemory) r.SetBX(largest);
  if (error) call.Fail(error);
  else call.Succeed();
}

// False comes from the console alone, when no character could be delivered, and the caller must
// then return without setting results.
bool TDos::StandardInput(uint8_t& character, bool checkBreak, TServiceCall& call) {
  TOpenFile* in = Files_.Get(0);
  if (in && in->Device == TDosDevice::Con) return Console_.ReadCharacter(character, checkBreak, call);
  // Set before the read, because a closed handle, NUL or the end of a file leaves the character as
  // it is; the program then sees 1Ah.
  character = kEndOfFile;
  if (in) ReadFile(*in, &character, 1, call);
  return true;
}

bool TDos::ReadStandardLine(size_t limit, std::string& line, TServiceCall& call) {
  TOpenFile* in = Files_.Get(0);
  if (in && in->Device == TDosDevice::Con) return Console_.ReadLine(limit, false, line, call);
  // From a file: up to its CR, without the LF after one.
  line.clear();
  // The LF that follows a CR is skipped at the start of the next line. Characters beyond the limit
  // are read and dropped, so the next call begins with a new line and not with the rest of this
  // one.
  for (uint8_t c; StandardInput(c, false, call) && c != '\r' && c != kEndOfFile;)
    if (c != '\n' && line.size() < limit) line += static_cast<char>(c);
  return true;
}

void TDos::StandardOutput(uint8_t character, TServiceCall& call) {
  // With handle 1 closed the character is dropped without an error.
  if (TOpenFile* out = Files_.Get(1)) WriteFile(*out, &character, 1, call);
}

void TDos::Character(TServiceCall& call) {
  TRegisters& r = call.R;
  uint8_t c = 0;
  switch (r.AH()) {
    case 0x01:
      if (!StandardInput(c, true, call)) return;
      StandardOutput(c, call);
      r.SetAL(c);
      break;
    case 0x02:
      if (Console_.BreakWaiting(call)) return;
      StandardOutput(r.DL(), call);
      r.SetAL(r.DL());
      break;
    case 0x06:
      // FFh in DL asks for input, so this function cannot print that character.
      if (r.DL() != 0xFF) {
        StandardOutput(r.DL(), call);
        r.SetAL(r.DL());
      } else if (Files_.Get(0) && Files_.Get(0)->Device == TDosDevice::Con && !Console_.CharacterReady()) {
        // Only the console can have nothing ready; a file gives a character or 1Ah. The zero flag
        // tells the program that the 0 in AL is no character.
        r.SetAL(0);
        r.SetFlag(kFlagZero, true);
        call.FoundNoKey = true;
      } else if (StandardInput(c, false, call)) {
        r.SetAL(c);
        r.SetFlag(kFlagZero, false);
      }
      break;
    case 0x07:
    case 0x08:
      if (!StandardInput(c, r.AH() == 0x08, call)) return;
      r.SetAL(c);
      break;
    case 0x09: {
      if (Console_.BreakWaiting(call)) return;
      uint32_t at = Linear(r.DS, r.DX());
      // The bound ends the output after 64 KB when the string has no "$".
      for (uint32_t i = 0; i < 0x10000 && Memory_.Byte(at + i) != '$'; ++i) StandardOutput(Memory_.Byte(at + i), call);
      r.SetAL('$');
      break;
    }
    case 0x0A: {
      uint32_t buffer = Linear(r.DS, r.DX());
      uint8_t size = Memory_.Byte(buffer);
      // A size of 0 leaves no room even for the CR, and size - 1 would wrap around.
      if (size == 0) break;
      std::string line;
      if (!ReadStandardLine(size - 1u, line, call)) return;
      // The size in the first byte includes the CR, but the count does not. With size 5 and "ABC"
      // typed, the count is 3, the text is at offsets 2 to 4 and the CR at 5.
      Memory_.SetByte(buffer + 1, static_cast<uint8_t>(line.size()));
      Memory_.Write(buffer + 2, line.data(), line.size());
      Memory_.SetByte(buffer + 2 + static_cast<uint32_t>(line.size()), '\r');
      break;
    }
    case 0x0B:
      if (Console_.BreakWaiting(call)) return;
      r.SetAL(Console_.CharacterReady() ? 0xFF : 0x00);
      if (!r.AL()) call.FoundNoKey = true;
      break;
    case 0x0C: {
      // Saved because the nested call below can replace AL with its character.
      uint8_t then = r.AL();
      // A call that waits for its key is made again: the flush is done once.
      if (!FlushedForWait_ && Console_.Flush()) call.Outside = true;
      FlushedForWait_ = false;
      // Any other value in AL just flushes the input.
      if (then == 0x01 || then == 0x06 || then == 0x07 || then == 0x08 || then == 0x0A) {
        // Character chooses by AH, so the wanted function is put there for the nested call.
        // Restoring 0Ch afterwards makes a repeated call arrive here again and not at the inner
        // function.
        r.SetAH(then);
        Character(call);
        r.SetAH(0x0C);
        // Set only when the nested call is waiting. The repeated call then skips the flush, which
        // would otherwise throw away the key that ended the wait.
        FlushedForWait_ = call.End == TServiceEnd::WaitForKey;
      }
      break;
    }
  }
}
