#pragma once
// Recognises a tool's message that names a source position. The forms:
//   **Error** FILE(LINE) text      **Fatal** FILE(LINE) text
//   *Warning* FILE(LINE) text      (Turbo Assembler)
//   FILE:LINE: error: text         FILE:LINE: warning: text
//   FILE:LINE: fatal: text         (NASM, GNU tools; a ":COLUMN" after
//                                   LINE is allowed)
#include <optional>
#include <string>
#include <string_view>

struct TErrorPosition {
  std::string File;  // as the tool wrote it
  int Line = 0;      // from 1
  bool operator==(const TErrorPosition&) const = default;
};

std::optional<TErrorPosition> ParseErrorPosition(std::string_view line);
