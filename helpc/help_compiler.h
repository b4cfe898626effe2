#pragma once
// Turns parsed help topics into the bytes of a help file: cross references
// resolved by name, topics written as typed records, the index after them.
#include <optional>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "help_source.h"

// The file's bytes, or nothing when diag holds errors, earlier ones of the
// sources included (duplicate names or numbers, unknown cross reference
// targets, no topics at all).
std::optional<std::string> CompileHelp(const std::vector<TSourceTopic>& topics,
                                       TDiagnostics& diag);
