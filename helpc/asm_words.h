#pragma once
// The words of the help text's indexes of mnemonics, registers and
// directives, written as the table the editor colours sources with and
// finds help for the word at the caret with. So the editor knows exactly
// the words the help describes, and both grow together.
//
// The indexes are the topics "Obcodes" (mnemonics), "Register" and
// "Direktiven". Each cross reference in their lists (the lines kept as
// written; not the prose around them) whose text is a word (letters,
// digits and "_.%@?$", not starting with a digit) adds that word, in
// capitals, with the context number of the topic it leads to:
//   {"AAA", TAsmToken::Mnemonic, 20112},
// The lines are sorted by the word.
#include <optional>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "help_source.h"

// The table's lines, or nothing when an index is missing or a word leads
// to two topics or stands in two indexes (reported in diag).
std::optional<std::string> AsmWordTable(const std::vector<TSourceTopic>& topics, TDiagnostics& diag);
