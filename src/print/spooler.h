#pragma once
// The print scheduler, reached through lpstat and lp on PATH. Both are
// started directly, never through a shell, with their output kept off the
// screen, and are ended if they take longer than kSpoolerTimeLimitMs (a
// print server that does not answer must not hold the IDE).
#include <string>

class TProcessLauncher;

constexpr int kSpoolerTimeLimitMs = 10'000;

// A scheduler answers and names a default destination ("lpstat -d").
bool SpoolerInstalled(TProcessLauncher& launcher);
bool SpoolerInstalled();
// Hands fileName to the default destination ("lp" with the name as its one
// argument); true when lp accepted it.
bool SpoolerSubmit(const std::string& fileName, TProcessLauncher& launcher);
bool SpoolerSubmit(const std::string& fileName);
