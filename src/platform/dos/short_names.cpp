/*
 * Checks names against the 8.3 form by splitting at the first dot and testing each part.
 */
#include "platform/dos/short_names.h"

#include <cctype>

namespace {

// Besides letters and digits, the characters of a DOS name.
constexpr std::string_view kNameSymbols = "!#$%&'()-@^_`{}~";

bool FitsNamePart(std::string_view part, size_t most) {
  if (part.empty() || part.size() > most) return false;
  for (char c : part)
    if (!IsDosNameCharacter(c)) return false;
  return true;
}

}  // namespace

bool IsDosNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || kNameSymbols.find(c) != std::string_view::npos;
}

bool FitsShortName(std::string_view name) {
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return FitsNamePart(name, 8);
  // A second dot falls into the extension and fails there: A.B.C is refused, as are "A." and ".B"
  // for their empty part.
  return FitsNamePart(name.substr(0, dot), 8) && FitsNamePart(name.substr(dot + 1), 3);
}
