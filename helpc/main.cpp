// helpc: compiles help sources into a help file, and lists the words of
// its opcode, register and directive indexes for the editor.
//   helpc [-o VARNO.HLP] [--words WORDS.inc] source.txt...
// Exit code 0 on success, 1 when the sources have mistakes (each reported
// as "file:line: Fehler: ..."), 2 on wrong use.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "asm_words.h"
#include "diagnostics.h"
#include "help_build.h"
#include "help_compiler.h"

int main(int argc, char** argv) {
  std::string output, wordsOutput;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--words" && i + 1 < argc) {
      wordsOutput = argv[++i];
    } else {
      sources.push_back(arg);
    }
  }
  if ((output.empty() && wordsOutput.empty()) || sources.empty()) {
    std::cerr << "Aufruf: helpc [-o AUSGABE.HLP] [--words WORTE.inc] QUELLE.txt...\n";
    return 2;
  }
  TDiagnostics diag;
  const std::vector<TSourceTopic> topics = ReadHelpSources(sources, diag);
  // Both are made before either is written, so that one run reports
  // every mistake and a failed run writes nothing.
  const std::optional<std::string> bytes = CompileHelp(topics, diag);
  const std::optional<std::string> words = wordsOutput.empty() ? std::string() : AsmWordTable(topics, diag);
  bool ok = bytes && words && diag.Empty();
  if (ok && !output.empty()) ok = WriteHelpFile(output, *bytes, diag);
  if (ok && !wordsOutput.empty()) ok = WriteHelpFile(wordsOutput, *words, diag);
  if (!ok) {
    diag.Print(std::cerr);
    return 1;
  }
  return 0;
}
