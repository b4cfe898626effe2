#pragma once
// DOS programs for the tests, assembled with NASM ("-f bin") when a test
// needs them.
#include <string>
#include <vector>

#include "platform/dos/process_launcher.h"

// Assembles source into output; defines as "-DNAME=value".
inline bool AssembleWithNasm(const std::string& source, const std::string& output,
                             const std::vector<std::string>& defines = {}) {
  TChildSpec spec;
  spec.Path = "/usr/bin/nasm";
  spec.Arguments = {"-f", "bin", "-o", output};
  spec.Arguments.insert(spec.Arguments.end(), defines.begin(), defines.end());
  spec.Arguments.push_back(source);
  TChildOutcome outcome = PosixProcessLauncher().Run(spec);
  return outcome.SpawnError == 0 && !outcome.Signalled && outcome.Code == 0;
}
