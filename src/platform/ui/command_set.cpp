/*
 * Adds and removes single codes and ignores those of 256 and above, for which std::bitset would
 * throw.
 */
#include "platform/ui/command_set.h"

TCommandSet::TCommandSet(std::initializer_list<uint16_t> commands) {
  for (uint16_t c : commands) EnableCmd(c);
}

void TCommandSet::EnableCmd(uint16_t command) {
  if (command < 256) Bits_.set(command);
}

void TCommandSet::DisableCmd(uint16_t command) {
  if (command < 256) Bits_.reset(command);
}

TCommandSet TCommandSet::All() {
  TCommandSet s;
  s.Bits_.set();
  return s;
}
