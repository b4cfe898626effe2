/*
 * Looks a variable up by walking the environment entries once, comparing names of equal length.
 */
#include "exec/env_var.h"

#include <strings.h>

#include "platform/dos/environment.h"

std::string GetEnvVar(std::string_view name) {
  std::string_view folded;
  bool foundFolded = false;
  for (std::string_view entry : EnvironmentEntries()) {
    size_t equals = entry.find('=');
    if (equals != name.size()) continue;
    std::string_view value = entry.substr(equals + 1);
    if (entry.compare(0, equals, name) == 0) return std::string(value);
    // Only the first case-blind match is kept; the search goes on for an exact one.
    if (!foundFolded && strncasecmp(entry.data(), name.data(), equals) == 0) {
      folded = value;
      foundFolded = true;
    }
  }
  return std::string(folded);
}
