#pragma once
// File names on POSIX with the DOS habits the system keeps: "\" is read as
// a separator too, and a name that is not found exactly is looked up again
// without regard to case in the same directory.
#include <string>
#include <string_view>
#include <vector>

// The name as it exists on disk: name itself when it exists, else the one
// entry of its directory that matches it without regard to case; empty
// when neither exists.
std::string ResolveFileName(std::string_view name);

// True when name (after ResolveFileName) is a plain file.
bool IsPlainFile(std::string_view name);

// The entries of a search path separated by ":", empty entries dropped.
std::vector<std::string> SplitSearchPath(std::string_view path);
// dir and name with one "/" between them (none added after a trailing
// "/" or "\", none when dir is empty).
std::string JoinPath(std::string_view dir, std::string_view name);

// "\" turned into "/".
std::string ToPosixSeparators(std::string_view name);

// The name with its extension (the part from the last "." of the last
// path component) replaced by ext, which includes the dot.
std::string ChangeExtension(std::string_view name, std::string_view ext);
