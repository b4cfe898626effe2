#pragma once
// Redirections in a command line: "<" standard input, ">" standard
// output, ">>" standard output appended, ">&" standard error, ">&>"
// standard error appended.
#include <cstddef>
#include <optional>
#include <string>

struct TRedirectionNames {
  // File names; an appending output redirection begins with ">".
  std::optional<std::string> In, Out, Err;
};

// Cuts every redirection out of cmdLine, starting at position pos (from
// 1) of its first "<" or ">"; the separator that ended each file name
// stays. False for an empty file name or a stream redirected twice.
bool ParseRedirections(std::string& cmdLine, size_t pos, TRedirectionNames& names);
