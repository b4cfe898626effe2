#pragma once
// The find, replace, search-again and go-to commands of an editor. They
// ask through the editor dialog hook and remember their texts and options
// in the globals of search_options.h.
#include <cstdint>
#include <string_view>

class TEditor;

void Find(TEditor& editor);
void Replace(TEditor& editor);
// The search loop; also what cmSearchAgain does.
void DoSearchReplace(TEditor& editor);
// Selects the next match from the caret; false when there is none.
bool Search(TEditor& editor, std::string_view text, uint16_t options);
void GotoPosition(TEditor& editor);

// A number typed into the go-to dialog: leading blanks, an optional sign
// and digits, taken as a signed 16-bit value; anything else is 0.
int16_t ParseGotoNumber(std::string_view text);
