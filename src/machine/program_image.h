#pragma once
// What a program file holds for the loader: a .COM file is its image as it
// stands; an MZ .EXE file has a header that says where its load module
// lies, how much memory it needs beyond it, which words to relocate and
// where its stack and its first instruction are. The file's first two
// bytes decide, as they do for DOS; a file that is neither an MZ file nor
// named .COM is refused.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A .COM image fills one segment from offset 100h, with room for the
// stack word.
inline constexpr size_t kComImageLimit = 0xFF00;

struct TRelocation {
  uint16_t Offset;
  uint16_t Segment;  // relative to the load module
};

struct TProgramImage {
  bool Exe = false;
  std::vector<uint8_t> Module;  // the bytes to load
  // For an .EXE: paragraphs needed and wanted beyond the module, and the
  // entry registers relative to the load module's segment.
  uint16_t MinExtra = 0, MaxExtra = 0;
  uint16_t SS = 0, SP = 0, CS = 0, IP = 0;
  std::vector<TRelocation> Relocations;
};

// Empty when file (named name) can be loaded, with image filled; otherwise
// the German reason (code page 437) it cannot.
std::string ParseProgram(std::string_view name, const std::vector<uint8_t>& file, TProgramImage& image);
