#pragma once
// The mnemonics, registers and directives the help text describes, each
// with the help topic that describes it. The table is made from the help
// text's indexes when VARNO is built (helpc --words), so a word is
// coloured exactly when the help knows it.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/asm_lexer.h"

struct TAsmWord {
  std::string_view Word;  // in capitals
  TAsmToken Kind;         // Mnemonic, Register or Directive
  uint16_t HelpContext;
};

// The entry of word in any letter case; nullptr when the help has none.
const TAsmWord* FindAsmWord(std::string_view word);

class TEditorBuffer;

// The word (as the lexer reads words) that offset p lies in, or else the
// one that ends at p; empty when there is none, or when it is longer than
// any word the help lists.
std::string AsmWordAt(const TEditorBuffer& text, uint16_t p);
