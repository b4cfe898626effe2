/*
 * Lists the process environment as views into its strings, which changing the environment can
 * invalidate.
 */
#include "platform/dos/environment.h"

extern char** environ;

std::vector<std::string_view> EnvironmentEntries() {
  std::vector<std::string_view> entries;
  for (char** entry = environ; entry && *entry; ++entry) entries.emplace_back(*entry);
  return entries;
}
