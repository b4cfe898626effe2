#pragma once
// Character sets and splitting of the runner's command lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Where a name ends: the command processor's separators ; , = + / " [ ]
// | < > blank and tab, less "/", which is a path separator on POSIX (a DOS
// switch glued to a name, as in "COMMAND.COM/E:1024", is not recognised;
// one after a blank is).
inline constexpr std::string_view kNameSeparators = ";,=+\"[]|<> \t";

// Position (from 1) of the first character of s that occurs in set, 0 if none.
size_t FirstCharOf(std::string_view s, std::string_view set);

// path as one word of a shell command: unchanged when it holds only
// characters without meaning to a shell, else in single quotes.
std::string QuotedForShell(std::string_view path);

// A command tail as words a shell takes literally: split as
// SplitCommandTail splits it, each word quoted as QuotedForShell quotes.
std::string QuotedForShellWords(std::string_view tail);

// A command tail as the child's arguments: split at blanks and tabs,
// double quotes group (and are dropped). For the command processor, the
// batch switch "/c" becomes "-c" followed by the rest of the line as one
// argument.
std::vector<std::string> SplitCommandTail(std::string_view tail, bool forCommandProcessor);
