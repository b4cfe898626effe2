#pragma once
// The source file named on the command line and the error file that goes
// with it.
#include <string>
#include <vector>

struct TStartupFiles {
  std::string SourceFile;  // empty when no single existing file was named
  std::string ErrorFile;   // SourceFile with extension ".ERR", or empty
};

// Only exactly one argument counts; ".ASM" is appended when it holds no
// dot anywhere; a name that does not exist counts as none.
TStartupFiles TakeStartupFiles(const std::vector<std::string>& args);
