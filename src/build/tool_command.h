#pragma once
// A tool run as the build composes it: the program path and the argument
// string (the DOS command tail) that the runner receives.
#include <string>

struct TToolCommand {
  std::string Program;
  std::string Arguments;
  bool operator==(const TToolCommand&) const = default;
};
