/*
 * Breaks a text into lines for the view's width and draws them, left-aligned or centred. The lines
 * are worked out afresh from GetText on each Draw, so a changed text or size needs no more than a
 * redraw.
 */
#include "platform/ui/static_text.h"

#include <vector>

namespace {

struct TLine {
  std::string Text;
  bool Centered;
};

// Paragraphs at carriage returns (CR LF counts once), each wrapped at
// blanks to width.
std::vector<TLine> BreakLines(const std::string& text, int width) {
  std::vector<TLine> lines;
  if (width <= 0) return lines;
  size_t i = 0;
  // The end itself is allowed as a start, so a text ending in a carriage return gets an empty last
  // line.
  while (i <= text.size()) {
    size_t end = text.find_first_of("\r\n", i);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(i, end - i);
    bool centered = !paragraph.empty() && paragraph[0] == kCenterMark;
    if (centered) paragraph.erase(0, 1);
    if (paragraph.empty()) lines.push_back({"", centered});
    while (!paragraph.empty()) {
      if (static_cast<int>(paragraph.size()) <= width) {
        lines.push_back({paragraph, centered});
        break;
      }
      // The blank may stand just past the width: "one two three" at width 7 is cut at index 7 into
      // "one two" and "three". A word with no blank to cut at is split at the width.
      size_t cut = paragraph.rfind(' ', static_cast<size_t>(width));
      if (cut == std::string::npos || cut == 0) cut = static_cast<size_t>(width);
      lines.push_back({paragraph.substr(0, cut), centered});
      size_t rest = cut;
      while (rest < paragraph.size() && paragraph[rest] == ' ') ++rest;
      paragraph.erase(0, rest);
    }
    if (end >= text.size()) break;
    i = end + 1;
    if (text[end] == '\r' && i < text.size() && text[i] == '\n') ++i;
  }
  return lines;
}

}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), Text(text) {
  GrowMode |= gfGrowHiX;
}

std::string TStaticText::GetText() const { return Text; }

const TPalette& TStaticText::GetPalette() const {
  static const TPalette palette = {6};
  return palette;
}

void TStaticText::Draw() {
  uint8_t color = static_cast<uint8_t>(GetColor(1));
  std::vector<TLine> lines = BreakLines(GetText(), Size.x);
  for (int y = 0; y < Size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    if (y < static_cast<int>(lines.size())) {
      const TLine& line = lines[y];
      // An odd spare column goes to the right: 5 characters in 20 columns start at column 7.
      int x = line.Centered ? (Size.x - static_cast<int>(line.Text.size())) / 2 : 0;
      b.MoveStr(x, line.Text, color);
    }
    WriteLine(0, y, Size.x, 1, b);
  }
}
