/*
 * Takes the first candidate that FindProgram accepts as the command processor.
 */
#include "exec/command_processor.h"

#include "exec/command_line.h"
#include "exec/env_var.h"
#include "exec/program_lookup.h"
#include "platform/dos/dos_text.h"

namespace {

constexpr size_t kMaxComArgs = 128;

bool TryCandidate(TFileSystem& fileSystem, std::string_view value, TCommandProcessor& processor) {
  value = TrimLeading(value);
  processor.ComArgs.clear();
  // For "/bin/sh -x" the blank is at position 8, so ComArgs becomes "-x " and the path is the
  // first 7 characters.
  if (size_t p = FirstCharOf(value, kNameSeparators); p > 0) {
    processor.ComArgs = TrimLeading(value.substr(p - 1, kMaxComArgs));
    if (!processor.ComArgs.empty()) processor.ComArgs += ' ';
    value = value.substr(0, p - 1);
  }
  processor.ComSpec = value;
  if (!processor.ComSpec.empty() && FindProgram(fileSystem, processor.ComSpec, false) > 0) return true;
  // Wipes what the rejected candidate left, since LocateCommandProcessor takes a non-empty ComSpec
  // as already found.
  processor = {};
  return false;
}

}  // namespace

void LocateCommandProcessor(TFileSystem& fileSystem, TCommandProcessor& processor) {
  if (!processor.ComSpec.empty()) return;
  for (const std::string& candidate : {GetEnvVar("COMSPEC"), GetEnvVar("SHELL"), std::string("/bin/sh")}) {
    if (TryCandidate(fileSystem, candidate, processor)) return;
  }
}
