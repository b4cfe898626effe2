/*
 * Decides whether a name can go into a command tail, quotes it if needed and reports a refusal.
 */
#include "toolchain/tool_command.h"

#include "platform/term/cp437.h"
#include "platform/ui/message_box.h"

bool PassableInTail(std::string_view name) { return name.find_first_of("<>\"") == std::string_view::npos; }

std::string TailWord(std::string_view name) {
  if (name.find_first_of(" \t") == std::string_view::npos) return std::string(name);
  // Nothing is escaped here, so callers check PassableInTail first: a quote inside the name would
  // end the word early.
  return "\"" + std::string(name) + "\"";
}

void ReportUnpassableName(std::string_view name) {
  MessageBox(ToCp437("Der Name ") + NameToCp437(name) +
                 ToCp437(" enthält <, > oder \" und kann dem Programm nicht übergeben werden."),
             mfError | mfOKButton);
}
