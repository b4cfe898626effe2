#pragma once
// Where the machine keeps what: the interrupt vectors, the BIOS data
// area, the DOS's own data, the chain of memory blocks, the video memory
// and the ROM with the entry points of the services. The state of the DOS
// and the BIOS lives in this memory wherever it can, so that undoing the
// memory writes of a step undoes their changes too.
#include <cstdint>

#include "machine/memory.h"

inline constexpr uint16_t kBiosDataSegment = 0x0040;
inline constexpr uint16_t kDosDataSegment = 0x0060;
inline constexpr uint16_t kFirstBlockSegment = 0x0100;
// The end of conventional memory (640 KB), in paragraphs.
inline constexpr uint16_t kMemoryTopSegment = 0xA000;
inline constexpr uint16_t kVideoSegment = 0xB800;
inline constexpr uint32_t kVideoBytes = 0x8000;
inline constexpr uint16_t kRomSegment = 0xF000;

// In the ROM: for every interrupt n an entry point at n * 4 (INT n, then
// IRET), reached when a program calls the vector it found; then the
// return point of a Ctrl+C handler.
inline constexpr uint16_t EntryPointOf(uint8_t number) { return static_cast<uint16_t>(number * 4); }
inline constexpr uint16_t kBreakReturnPoint = 0x0400;

// Fields of the BIOS data area (offsets in segment 0040h).
enum : uint16_t {
  bdEquipment = 0x10,
  bdMemoryKb = 0x13,
  bdKeyboardFlags = 0x17,
  bdKeyHead = 0x1A,
  bdKeyTail = 0x1C,
  bdKeyBuffer = 0x1E,
  bdKeyBufferEnd = 0x3E,
  bdVideoMode = 0x49,
  bdColumns = 0x4A,
  bdPageSize = 0x4C,
  bdPageStart = 0x4E,
  bdCursors = 0x50,  // a word per page: column, row
  bdCursorShape = 0x60,  // end line, start line
  bdActivePage = 0x62,
  bdCrtPort = 0x63,
  bdModeControl = 0x65,
  bdPalette = 0x66,
  bdTicks = 0x6C,
  bdMidnight = 0x70,
  bdBreak = 0x71,
  bdKeyBufferStart = 0x80,
  bdKeyBufferLimit = 0x82,
  bdRows = 0x84,  // rows minus one
  bdCharHeight = 0x85,
};

// Fields of the DOS data (offsets in segment 0060h).
enum : uint16_t {
  ddCurrentPsp = 0x00,
  ddDtaOffset = 0x02,
  ddDtaSegment = 0x04,
  ddBreakCheck = 0x06,
  ddExitCode = 0x08,     // the code (low) and how the program ended (high), for 4Dh
  ddVerify = 0x0A,
  ddPendingScan = 0x0C,  // 100h plus the scan code an extended key still owes
  ddBreakStack = 0x0E,   // SP the Ctrl+C handler returns with when it returns by IRET
  ddCurrentDir = 0x10,   // without drive and leading "\", zero-terminated
  ddCurrentDirSize = 64,
};

inline constexpr uint32_t BiosData(uint16_t field) { return Linear(kBiosDataSegment, field); }
inline constexpr uint32_t DosData(uint16_t field) { return Linear(kDosDataSegment, field); }
