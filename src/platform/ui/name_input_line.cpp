/*
 * Compares the field with the text last shown to pick stored or converted bytes.
 */
#include "platform/ui/name_input_line.h"

#include "platform/term/cp437.h"

void TNameInputLine::SetName(const std::string& name) {
  SetText(NameToCp437(name));
  Name_ = name;
  Shown_ = Data;
}

std::string TNameInputLine::Name() const { return Data == Shown_ ? Name_ : Cp437ToUtf8(Data); }
