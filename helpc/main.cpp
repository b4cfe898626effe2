// helpc: compiles help sources into a help file.
//   helpc -o VARNO.HLP source.txt...
// Exit code 0 on success, 1 when the sources have mistakes (each reported
// as "file:line: Fehler: ..."), 2 on wrong use.
#include <iostream>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "help_build.h"

int main(int argc, char** argv) {
  std::string output;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else {
      sources.push_back(arg);
    }
  }
  if (output.empty() || sources.empty()) {
    std::cerr << "Aufruf: helpc -o AUSGABE.HLP QUELLE.txt...\n";
    return 2;
  }
  TDiagnostics diag;
  const auto bytes = BuildHelpFile(sources, diag);
  if (!bytes || !WriteHelpFile(output, *bytes, diag)) {
    diag.Print(std::cerr);
    return 1;
  }
  return 0;
}
