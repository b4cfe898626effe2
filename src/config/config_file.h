#pragma once
// VARNO.CFG: keyword/value lines in code page 437, read once at start-up.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The setting lines of the file in file order, comments dropped, each with
// its leading blanks and tabs removed.
struct TConfigList {
  std::vector<std::string> Lines;
  // Index of the line after the most recent match; npos at the start and
  // after a failed search.
  size_t Cursor = std::string::npos;
};

// Reads the file. Null with dosError 0 when no such file exists; null with
// the system's error code in dosError when it exists but cannot be read.
std::unique_ptr<TConfigList> ReadConfigFile(const std::string& name, int& dosError);

// The setting lines of a file's bytes.
std::unique_ptr<TConfigList> ParseConfigText(std::string_view text);

// On entry s holds the keyword; on return the value (0) or the keyword
// folded to capitals (-1, not found). fromStart false continues after the
// previous match.
int ConfigValue(std::string& s, TConfigList& list, bool fromStart);

void FreeConfig(std::unique_ptr<TConfigList>& list);

// Where VARNO.CFG is: "VARNO.CFG" when in the current directory, else the
// PATH entry joined with the name; empty when nowhere.
std::string LocateConfigFile(std::string_view path);

inline constexpr char kConfigFileName[] = "VARNO.CFG";
