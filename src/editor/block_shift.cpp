// Ctrl+K I and Ctrl+K U: the lines of the block moved in or out.
#include <algorithm>
#include <string>
#include <string_view>

#include "editor/editor.h"

namespace {

constexpr size_t kOutdentBlanks = 8;

// Each line of text (the last one may lack its line end) with a tab in
// front, empty lines left alone; or without its first tab, or up to
// eight of its leading blanks.
std::string ShiftLines(std::string_view text, bool in) {
  std::string out;
  out.reserve(text.size() + text.size() / 8 + 1);
  while (!text.empty()) {
    size_t cr = text.find(kCR);
    size_t end = cr == std::string_view::npos ? text.size() : cr;
    std::string_view line = text.substr(0, end);
    if (in) {
      if (!line.empty()) out += '\t';
    } else if (!line.empty() && line[0] == kTab) {
      line.remove_prefix(1);
    } else {
      line.remove_prefix(std::min(line.find_first_not_of(' '), std::min(line.size(), kOutdentBlanks)));
    }
    out += line;
    // The line end goes along as it is: CR, or CR LF.
    size_t next = end;
    if (next < text.size() && ++next < text.size() && text[next] == kLF) ++next;
    out += text.substr(end, next - end);
    text.remove_prefix(next);
  }
  return out;
}

}  // namespace

void TEditor::ShiftBlock(bool in) {
  if (!HasSelection()) return;
  uint16_t first = LineStart(SelStart);
  // A block that ends at the start of a line leaves that line alone.
  uint16_t last = LineStart(SelEnd) == SelEnd ? SelEnd : LineEnd(SelEnd);
  std::string lines = TextRange(first, last);
  std::string shifted = ShiftLines(lines, in);
  if (shifted == lines) return;
  if (shifted.size() > kMaxBufferSize) {
    BufferFull();
    return;
  }
  // One replacement of the whole lines: undo puts them back in one step.
  SetSelection(first, last, false);
  InsertText(shifted.data(), static_cast<uint16_t>(shifted.size()), true);
}
