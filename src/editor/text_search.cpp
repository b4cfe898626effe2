/*
 * Looks for the next match from the caret with one of the two scans, and passes over partial words
 * when whole words are asked for.
 */
#include "editor/text_search.h"

#include "editor/editor_buffer.h"
#include "editor/search_options.h"
#include "editor/text_scan.h"

namespace {

// Only the neighbours of the match are tested; the start and the end of the text count as word
// limits.
bool IsWholeWord(const TEditorBuffer& editor, uint16_t at, size_t length) {
  if (at > 0 && IsWordChar(editor.CharAt(at - 1))) return false;
  size_t end = at + length;
  return end == editor.TextLen || !IsWordChar(editor.CharAt(static_cast<uint16_t>(end)));
}

}  // namespace

std::optional<uint16_t> FindMatch(const TEditorBuffer& editor, std::string_view text,
                                  uint16_t options) {
  auto scan = options & eoCaseSensitive ? ScanExact : ScanFolded;
  uint16_t start = editor.Caret;
  while (start <= editor.TextLen) {
    std::optional<size_t> found =
        scan(editor.Buffer + editor.PhysOffset(start), editor.TextLen - start, text);
    if (!found) return std::nullopt;
    uint16_t at = static_cast<uint16_t>(start + *found);
    if (!(options & eoWholeWords) || IsWholeWord(editor, at, text.size())) return at;
    // Goes on one past the start of the rejected match, so that one overlapping it is still tried.
    start = at + 1;
  }
  return std::nullopt;
}
