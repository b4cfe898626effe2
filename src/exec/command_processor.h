#pragma once
// The command processor that runs batch files and the bare shell.
#include <string>

#include "platform/dos/file_system.h"

struct TCommandProcessor {
  std::string ComSpec;  // full path; empty while none is known
  std::string ComArgs;  // its extra arguments, each non-empty value ending in one blank
};

// Fills processor once: from COMSPEC (a path, optionally followed by
// arguments after one of the separators), else SHELL, else /bin/sh.
// While none can be found, it is looked for again on the next call.
void LocateCommandProcessor(TFileSystem& fileSystem, TCommandProcessor& processor);
