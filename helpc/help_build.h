#pragma once
// The whole run of the help compiler: read the sources, compile, and
// replace the output file only when everything succeeded.
#include <optional>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "help_source.h"

// Reads and parses the source files in the order given.
std::vector<TSourceTopic> ReadHelpSources(const std::vector<std::string>& sources, TDiagnostics& diag);

// Reads and compiles the source files in the order given.
std::optional<std::string> BuildHelpFile(const std::vector<std::string>& sources,
                                         TDiagnostics& diag);

// Writes bytes to a temporary file beside path and renames it over path, so
// a failed write never leaves a half-written output.
bool WriteHelpFile(const std::string& path, const std::string& bytes, TDiagnostics& diag);
