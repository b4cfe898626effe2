/*
 * Prints mistakes in the order they were reported, one per line.
 */
#include "diagnostics.h"

void TDiagnostics::Print(std::ostream& out) const {
  for (const TDiagnostic& d : Errors_) {
    out << d.File;
    if (d.Line > 0) out << ':' << d.Line;
    out << ": Fehler: " << d.Message << '\n';
  }
}
