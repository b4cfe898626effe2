/*
 * Answers the BIOS interrupts by reading and writing the caller's registers in call.R. Call picks
 * a handler by interrupt number, and the handler picks the function by AH. Equipment, memory size,
 * ticks and the midnight flag live in the BIOS data area of the machine's memory rather than in
 * members, so Reset has to fill them before a program asks. A service that cannot finish says so
 * in call.End or through Unsupported, not through Call's result.
 */
#include "machine/bios_services.h"

#include "machine/memory_map.h"

namespace {

constexpr uint16_t kEquipment = 0x0020;  // 80x25 colour, no diskette drive
constexpr uint16_t kConventionalKb = 640;

}  // namespace

void TBios::Reset() {
  Memory_.SetWord(BiosData(bdEquipment), kEquipment);
  Memory_.SetWord(BiosData(bdMemoryKb), kConventionalKb);
  Keyboard_.Reset();
  Keyboard_.SetShiftState(0);
  Video_.SetMode(3);
  Memory_.SetByte(BiosData(bdMidnight), 0);
  Memory_.SetByte(BiosData(bdBreak), 0);
}

void TBios::SetTicks(uint32_t ticks) {
  // A count below the stored one means that the day has turned, so the comparison must come before
  // the new count is written. Going from 1800A0h to 5 sets the flag; an equal or higher count
  // leaves it as it was, and Timer clears it.
  if (ticks < Memory_.Dword(BiosData(bdTicks))) Memory_.SetByte(BiosData(bdMidnight), 1);
  Memory_.SetDword(BiosData(bdTicks), ticks);
}

bool TBios::Call(uint8_t interrupt, TServiceCall& call) {
  switch (interrupt) {
    case 0x10: Video(call); return true;
    case 0x11: call.R.SetAX(Memory_.Word(BiosData(bdEquipment))); return true;
    case 0x12: call.R.SetAX(Memory_.Word(BiosData(bdMemoryKb))); return true;
    case 0x16: KeyboardService(call); return true;
    case 0x1A: Timer(call); return true;
    default: return false;
  }
}

void TBios::Video(TServiceCall& call) {
  TRegisters& r = call.R;
  uint8_t page = Video_.ActivePage();
  int columns = Video_.Columns();
  switch (r.AH()) {
    case 0x00:
      if (!Video_.SetMode(r.AL())) {
        call.End = TServiceEnd::Failed;
        call.Failure = VideoModeText(r.AL(), call.At);
      }
      break;
    case 0x01: Video_.SetCursorShape(r.CX()); break;
    case 0x02: Video_.SetCursor(r.BH(), r.DL(), r.DH()); break;
    case 0x03:
      r.SetDX(Video_.Cursor(r.BH()));
      r.SetCX(Video_.CursorShape());
      break;
    case 0x05: Video_.SetActivePage(r.AL()); break;
    case 0x06:
    case 0x07:
      // These two functions carry no page number, so the scroll goes to the active page; AH alone
      // decides the direction.
      Video_.Scroll(r.AH() == 0x06, r.AL(), r.BH(), {r.CH(), r.CL(), r.DH(), r.DL()}, page);
      break;
    case 0x08: {
      uint16_t cursor = Video_.Cursor(r.BH());
      // The cursor word holds the column in its low byte and the row in its high byte: 0305h is
      // row 3, column 5.
      r.SetAX(Video_.Cell(r.BH(), cursor & 0xFF, cursor >> 8));
      break;
    }
    case 0x09:
    case 0x0A: {
      // From the cursor on, row after row, without moving the cursor.
      uint16_t cursor = Video_.Cursor(r.BH());
      int first = (cursor >> 8) * columns + (cursor & 0xFF);
      // Cells are numbered across the rows: at 80 columns, row 3, column 5 is cell 245. A count in
      // CX that runs past the last row is cut off there, and a count of 0 writes nothing.
      for (int i = first; i < first + r.CX() && i < columns * kTextRows; ++i) {
        // Function 09h sets the attribute from BL along with the character; 0Ah passes the
        // character alone.
        if (r.AH() == 0x09) Video_.SetCell(r.BH(), i % columns, i / columns, r.AL(), r.BL());
        else Video_.SetCharacter(r.BH(), i % columns, i / columns, r.AL());
      }
      break;
    }
    case 0x0E: Video_.Teletype(page, r.AL()); break;
    case 0x0F:
      r.SetAL(Video_.Mode());
      r.SetAH(static_cast<uint8_t>(columns));
      r.SetBH(page);
      break;
    case 0x13: WriteString(call); break;
    default: call.Unsupported(); break;
  }
}

void TBios::WriteString(TServiceCall& call) {
  TRegisters& r = call.R;
  uint8_t page = r.BH();
  // The teletype output below moves the cursor, so the old position is kept in case the caller
  // wants it back.
  uint16_t saved = Video_.Cursor(page);
  Video_.SetCursor(page, r.DL(), r.DH());
  bool withAttributes = r.AL() & 0x02;
  uint32_t at = Linear(r.ES, r.BP());
  for (uint16_t i = 0; i < r.CX(); ++i) {
    uint8_t character = Memory_.Byte(at++);
    // CX counts characters, not bytes: with bit 1 of AL set, each character is followed by its
    // attribute, and a CX of 5 reads 10 bytes. Otherwise BL colours the whole string.
    uint8_t attribute = withAttributes ? Memory_.Byte(at++) : r.BL();
    Video_.Teletype(page, character, attribute);
  }
  // Bit 0 of AL leaves the cursor behind the string; without it the saved position returns.
  if (!(r.AL() & 0x01)) Video_.SetCursor(page, saved & 0xFF, saved >> 8);
}

void TBios::KeyboardService(TServiceCall& call) {
  TRegisters& r = call.R;
  uint16_t key = 0;
  switch (r.AH()) {
    case 0x00:
    case 0x10:
      if (!Keyboard_.Take(key)) {
        // With no key there, AX stays untouched and the call ends as waiting instead of blocking
        // here.
        call.End = TServiceEnd::WaitForKey;
        return;
      }
      r.SetAX(key);
      break;
    case 0x01:
    case 0x11:
      // The key is only looked at and stays in the buffer for a later read; the zero flag tells
      // the caller whether AX holds one.
      if (Keyboard_.Peek(key)) {
        r.SetAX(key);
        r.SetFlag(kFlagZero, false);
      } else {
        r.SetFlag(kFlagZero, true);
        call.FoundNoKey = true;
      }
      break;
    case 0x02: r.SetAL(Memory_.Byte(BiosData(bdKeyboardFlags))); break;
    case 0x12:
      r.SetAL(Memory_.Byte(BiosData(bdKeyboardFlags)));
      r.SetAH(0);
      break;
    default: call.Unsupported(); break;
  }
}

void TBios::Timer(TServiceCall& call) {
  TRegisters& r = call.R;
  if (r.AH() != 0x00) {
    call.Unsupported();
    return;
  }
  uint32_t ticks = Memory_.Dword(BiosData(bdTicks));
  r.SetCX(static_cast<uint16_t>(ticks >> 16));
  r.SetDX(static_cast<uint16_t>(ticks));
  // The flag is handed over and then cleared, so one midnight is reported to one caller only.
  r.SetAL(Memory_.Byte(BiosData(bdMidnight)));
  Memory_.SetByte(BiosData(bdMidnight), 0);
}
