#pragma once
// Which texts are coloured as assembler sources, and the one switch for
// all of them.
#include <string_view>

// The Option menu's "Syntaxfarben", shared by every editor; on at start.
extern bool SyntaxColors;

// A name ending in .ASM, .INC, .MAC or .NASM, in any letter case.
bool IsAsmSourceName(std::string_view fileName);
