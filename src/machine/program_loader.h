#pragma once
// Puts a program into the machine's memory as DOS does: an environment
// block, a block for the program with its PSP (the command tail and its
// two FCBs, the handle table, the return to DOS at offset 0) and the
// program behind it, .EXE relocations applied; and the registers it
// starts with.
#include <cstdint>
#include <string>

#include "machine/memory.h"
#include "machine/memory_blocks.h"
#include "machine/program_image.h"
#include "machine/registers.h"

// The longest command tail DOS can pass (PSP 81h to FFh with its CR).
inline constexpr size_t kTailLimit = 126;

// The tail the program receives: the parameters, a blank and its DOS path,
// with one blank in front when the parameters do not begin with one (as a
// DOS shell passes it). False when it is longer than DOS allows.
bool CommandTail(const std::string& parameters, const std::string& dosPath, std::string& tail);

struct TPlacedProgram {
  uint16_t Psp = 0;
  TRegisters Entry;
};

// False with the German reason (code page 437) when memory is short.
bool PlaceProgram(TMemory& memory, TMemoryBlocks& blocks, const TProgramImage& image, const std::string& dosPath,
                  const std::string& tail, TPlacedProgram& placed, std::string& error);
