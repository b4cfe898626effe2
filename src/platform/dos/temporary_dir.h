#pragma once
// Where short-lived helper files go that belong to no file of the user's
// (the directory of a DOSBox run, the print scheduler's answers): the
// first of TMPDIR, TMP and TEMP that names a directory this user may
// write in, else /tmp. TMPDIR is this system's own name for it and comes
// first; TMP and TEMP are the names a DOS user sets. The swap file keeps
// its own order (TMP, TEMP, the current directory, the root).
#include <string>
#include <string_view>
#include <vector>

// The candidates in their order: the values of TMPDIR, TMP and TEMP that
// are set and not empty, then /tmp.
std::vector<std::string> TemporaryDirectoryCandidates();

// suits, when given, passes over a candidate the caller cannot use (a
// name its own syntax would misread); /tmp is always taken.
std::string TemporaryDirectory(bool (*suits)(std::string_view dir) = nullptr);
