#pragma once
// File names are matched as DOS would: the exact name first and, when it
// is absent, an entry of the same name in another case.
#include <string>

#include "platform/dos/file_system.h"

// Looks name up in dir (empty or ending in "/"). Returns 0 with the
// entry's real name and its facts, or an errno value. Of several matches
// in other cases the first in byte order is taken.
int FindEntry(TFileSystem& fileSystem, const std::string& dir, const std::string& name,
              std::string& actualName, TFileInfo& info);

// path with every component that is missing as written replaced by its
// match in another case, as far as such matches exist.
std::string MatchPathCase(TFileSystem& fileSystem, const std::string& path);
