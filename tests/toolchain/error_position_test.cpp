/*
 * Feeds ParseErrorPosition single lines of tool output and checks the file and line number it
 * finds, or that it finds none. Two forms count: a severity in asterisks followed by FILE(LINE),
 * and FILE:LINE: followed by a severity, with an optional column between.
 */
#include "toolchain/error_position.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorPosition, RecognisedFormsAndLinesThatOnlyLookAlike) {
  struct {
    const char* Line;
    std::optional<TErrorPosition> Expected;
  } rows[] = {
      {"**Error** HELLO.ASM(12) Undefined symbol: FOO", TErrorPosition{"HELLO.ASM", 12}},
      {"*Warning* src\\MAIN.ASM(3) Argument needs type override", TErrorPosition{"src\\MAIN.ASM", 3}},
      {"**Fatal** X.ASM(7) Too many errors", TErrorPosition{"X.ASM", 7}},
      // A macro's position follows the source's; the source's counts.
      {"**Error** HELLO.ASM(40) PRINT(2) Undefined symbol: X", TErrorPosition{"HELLO.ASM", 40}},
      {"**Error** HELLO.ASM(5) text\r", TErrorPosition{"HELLO.ASM", 5}},
      {"fehler.asm:4: error: parser: instruction expected", TErrorPosition{"fehler.asm", 4}},
      {"/abs/dir/x.asm:18: warning: label alone on a line", TErrorPosition{"/abs/dir/x.asm", 18}},
      {"x.s:9:14: error: unknown mnemonic", TErrorPosition{"x.s", 9}},
      {"a:b.asm:2: fatal: unable to open include file", TErrorPosition{"a:b.asm", 2}},
      {"x.c:3:1: fatal error: y.h: No such file", TErrorPosition{"x.c", 3}},
      // Not positions.
      {"Turbo Assembler  Version 4.1  Copyright (c) 1988, 1996 Borland International", std::nullopt},
      {"Error messages:    1", std::nullopt},
      {"**Error** HELLO.ASM Undefined symbol", std::nullopt},
      {"**Error** HELLO.ASM(0) zero is no line", std::nullopt},
      {"**Error** HELLO.ASM(12 no bracket", std::nullopt},
      {"**Error** (12) no file", std::nullopt},
      {"  **Error** HELLO.ASM(1) indented", std::nullopt},
      {"nasm: fatal: unable to open input file `x.asm'", std::nullopt},
      {"x.asm:4: note: only a note", std::nullopt},
      {":4: error: no file", std::nullopt},
      {"x.asm:99999999999: error: line beyond any file", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(ParseErrorPosition(row.Line), row.Expected) << row.Line;
}

}  // namespace
