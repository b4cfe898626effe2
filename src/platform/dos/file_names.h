#pragma once
// File names on POSIX with the DOS habits the system keeps: "\" is read as
// a separator too, and a name that is not found exactly is looked up again
// without regard to case in the same directory.
#include <string>
#include <string_view>
#include <vector>

// The name as it exists on disk: name itself when it exists, else the
// entry of its directory that matches it without regard to case (the
// first in byte order, as MatchPathCase takes it); empty when neither
// exists.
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

// A path cut after its last separator, so that Dir + Name is the path
// again: Dir keeps the separator ("/" for a name in the root) and is empty
// for a bare name. SplitPath cuts at "/" only, as the system reads a path;
// SplitDosPath also at "\", for a name as the user may write it.
struct TPathParts {
  std::string Dir;
  std::string Name;
  // Dir as a directory to open or look at: "." for a bare name.
  std::string OpenableDir() const { return Dir.empty() ? std::string(".") : Dir; }
};
TPathParts SplitPath(std::string_view path);
TPathParts SplitDosPath(std::string_view path);

// A hidden file beside path that belongs to it: ".NAME.varno-" + what in
// path's directory. Every helper file of this program that must lie
// beside a user's file (temporary copies, markers, locks) is named so;
// what tells them apart.
std::string HiddenSiblingName(std::string_view path, std::string_view what);

// The name with its extension (the part from the last "." of the last
// path component) replaced by ext, which includes the dot.
std::string ChangeExtension(std::string_view name, std::string_view ext);
