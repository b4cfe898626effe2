#pragma once
// A tool run as the build composes it: the program path and the argument
// string (the DOS command tail) that the runner receives.
#include <string>
#include <string_view>

struct TToolCommand {
  std::string Program;  // ToolDir and the tool's name
  std::string Arguments;
  std::string ToolDir;  // the configuration's BP-PFAD, as it stands
  bool operator==(const TToolCommand&) const = default;
};

// The runner splits a tail at blanks and takes "<" and ">" as
// redirections wherever they stand; a name holding them, or a double
// quote, cannot be passed as data.
bool PassableInTail(std::string_view name);
// name as it goes into a tail: in double quotes when it holds a blank or
// a tab, so that it stays one argument.
std::string TailWord(std::string_view name);
// The refusal for a name PassableInTail rejects.
void ReportUnpassableName(std::string_view name);
