#pragma once
// Finding the next match from the caret. The text from the caret to the
// end lies behind the gap in one piece, so the scan never moves the gap.
#include <cstdint>
#include <optional>
#include <string_view>

class TEditorBuffer;

// The text offset of the first match at or after the caret under the
// option bits eoCaseSensitive and eoWholeWords. Never wraps around.
std::optional<uint16_t> FindMatch(const TEditorBuffer& editor, std::string_view text,
                                  uint16_t options);
