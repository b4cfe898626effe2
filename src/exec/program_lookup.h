#pragma once
// Finding a program the way the command processor would: the extensions
// .COM, .EXE and .BAT in this order, then (on POSIX) the bare name of an
// executable file, first where the name points, then along PATH.
#include <string>

#include "platform/dos/file_system.h"

enum : int { pkProgram = 1, pkBatch = 2, pkShell = 3 };

// Name is a full path without extension; on a hit it gets the extension
// (in the case found). 1 for .COM, .EXE or an executable file of the bare
// name, 2 for .BAT, 0 when none exists.
int TryExtensions(TFileSystem& fileSystem, std::string& name);

// The kind of program name names, 0 when none is found, an error of
// ParseFileSpec (-1 to -6), or -7 for an empty name while no command
// processor is known. name receives the full path that was found.
// PATH is split at ":"; a name with a directory is never searched there.
int FindProgram(TFileSystem& fileSystem, std::string& name, bool commandProcessorKnown);
