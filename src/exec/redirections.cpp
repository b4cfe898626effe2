/*
 * Cuts redirections out of the command line one by one, searching again from the start after each
 * cut, until none is left or one is invalid.
 */
#include "exec/redirections.h"

#include "exec/command_line.h"
#include "platform/dos/dos_text.h"

bool ParseRedirections(std::string& cmdLine, size_t pos, TRedirectionNames& names) {
  while (pos > 0) {
    size_t start = pos - 1;
    char stream = cmdLine[start];
    size_t i = start + 1;
    bool append = false;
    if (stream != '<') {
      if (i < cmdLine.size() && cmdLine[i] == '&') {
        stream = '&';
        ++i;
      }
      if (i < cmdLine.size() && cmdLine[i] == '>') {
        append = true;
        ++i;
      }
    }
    while (i < cmdLine.size() && kBlankAndTab.find(cmdLine[i]) != std::string::npos) ++i;
    size_t end = cmdLine.find_first_of(kNameSeparators, i);
    if (end == std::string::npos) end = cmdLine.size();
    std::string name = cmdLine.substr(i, end - i);
    // The cut precedes the checks, so cmdLine is changed on failure too. With a blank as
    // separator, "prog >>a b" becomes "prog  b" and Out ">a".
    cmdLine.erase(start, end - start);
    if (name.empty()) return false;

    std::optional<std::string>& slot = stream == '<' ? names.In : stream == '>' ? names.Out : names.Err;
    if (slot) return false;
    slot = append ? ">" + name : name;
    pos = FirstCharOf(cmdLine, "<>");
  }
  return true;
}
