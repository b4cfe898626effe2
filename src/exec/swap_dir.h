#pragma once
// Where the swap file goes and, on old systems, what it is called.
#include <string>

#include "platform/dos/file_system.h"

// The first writable directory of TMP, TEMP, the current directory and
// the root; dir receives its canonical path ending in "/".
bool FindSwapDir(TFileSystem& fileSystem, std::string& dir);

// dir + "$$AAAAAA.AAA", counted up (…AAB to …AAZ, …ABZ to …ZZZ,
// $$AAAAAB.ZZZ, …) past every existing file of that name. False when the
// name space of the template is used up.
bool MakeTemplateSwapName(TFileSystem& fileSystem, const std::string& dir, std::string& path);
