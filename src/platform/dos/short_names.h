#pragma once
// DOS's 8.3 names: the runner checks the names it hands a DOS tool with
// them, the DOS machine the names its programs ask for.
#include <string_view>

// A letter, a digit or one of the symbols DOS allows in a name (ASCII
// only: what lies above means a different letter in every code page).
bool IsDosNameCharacter(char c);
// A name of at most 8 characters, optionally a dot and at most 3 more,
// of the characters DOS allows in a name.
bool FitsShortName(std::string_view name);
