/*
 * Loads and stores help topics and breaks their text into display lines. WrapText alone decides
 * where a line ends; NumLines, GetLine and GetCrossRef walk the paragraphs with it, so their line
 * numbers agree as long as the width stays the same. GetLine remembers where it stopped, which
 * makes reading lines in ascending order cheap.
 */
#include "help/help_topic.h"

#include <algorithm>

#include "platform/dos/dos_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == kCR || c == kLF; }

// A cross reference is five bytes on disk.
constexpr int kCrossRefSize = 5;

}  // namespace

std::unique_ptr<TStreamable> THelpTopic::Load(TStream& s) {
  auto topic = std::make_unique<THelpTopic>();
  int16_t paragraphs = s.ReadI16();
  if (paragraphs < 0) s.Error(stReadError, s.GetPos());
  for (int i = 0; i < paragraphs && s.Status == stOk; ++i) {
    uint16_t size = s.ReadU16();
    bool wrap = s.ReadU8() != 0;
    std::string text = s.ReadBytes(size);
    if (s.Status != stOk) break;
    topic->AddParagraph(std::move(text), wrap);
  }
  int16_t refs = s.ReadI16();
  // The count is checked against the bytes left before a reference is read: 3 references need 15
  // bytes.
  if (refs < 0 || refs * kCrossRefSize > s.Remaining()) s.Error(stReadError, s.GetPos());
  if (s.Status != stOk) return topic;
  for (int i = 0; i < refs; ++i) {
    THelpCrossRef ref;
    ref.Ref = s.ReadU16();
    ref.Offset = s.ReadI16();
    ref.Length = s.ReadU8();
    topic->AddCrossRef(ref);
  }
  topic->DropCrossRefsOutsideText();
  return topic;
}

void THelpTopic::Store(TStream& s) const {
  s.WriteI16(static_cast<int16_t>(Paragraphs_.size()));
  for (const THelpParagraph& p : Paragraphs_) {
    s.WriteU16(static_cast<uint16_t>(p.Text.size()));
    s.WriteU8(p.Wrap ? 1 : 0);
    s.WriteBytes(p.Text);
  }
  s.WriteI16(static_cast<int16_t>(CrossRefs_.size()));
  for (const THelpCrossRef& ref : CrossRefs_) {
    s.WriteU16(ref.Ref);
    s.WriteI16(ref.Offset);
    s.WriteU8(ref.Length);
  }
}

void THelpTopic::AddParagraph(std::string text, bool wrap) {
  Paragraphs_.push_back({wrap, std::move(text)});
  ForgetCachedLine();
}

int THelpTopic::TextSize() const {
  int total = 0;
  for (const THelpParagraph& p : Paragraphs_) total += static_cast<int>(p.Text.size());
  return total;
}

void THelpTopic::DropCrossRefsOutsideText() {
  int size = TextSize();
  // Offsets count from 1 through all paragraphs, so in a text of 10 characters 10 is still inside.
  std::erase_if(CrossRefs_, [size](const THelpCrossRef& r) {
    return r.Offset < 1 || r.Offset > size;
  });
}

void THelpTopic::SetWidth(int width) {
  // Lines cached at another width would no longer match.
  if (width != Width_) ForgetCachedLine();
  Width_ = width;
}

// Callers pass an offset inside the text, and each call then moves it on by at least one
// character, which ends their loops. At width 8, "hello brave world" gives "hello ": the search
// goes back from index 8 to the blank at 5, and the next line starts at 6.
std::string THelpTopic::WrapText(const THelpParagraph& p, int& offset) const {
  const std::string& text = p.Text;
  const int size = static_cast<int>(text.size());
  const int o = offset;
  // A width below 1 would make no progress.
  const int width = std::max(1, Width_);
  auto blankAt = [&](int i) { return i < size && IsBlank(text[i]); };

  // One more than the longest line, so that a carriage return after 255 characters is still taken
  // with its line.
  const int scan = std::min(kMaxHelpLine + 1, size - o);
  int length = 0;
  while (length < scan) {
    if (text[o + length++] == kCR) break;
  }

  if (p.Wrap && length >= width) {
    int e = o + width;
    if (e > size) {
      e = size;
    } else {
      while (e > o && !blankAt(e)) --e;
      if (e == o) {
        // One word wider than the view: it is not split.
        e = o + width;
        while (e < size && !blankAt(e)) ++e;
        if (e < size) ++e;
      } else {
        ++e;
      }
    }
    length = e - o;
  }

  int shown = length;
  if (shown > 0 && text[o + shown - 1] == kCR) --shown;
  // Cuts both lengths, so that the 256th character opens the next line instead of being lost.
  if (shown > kMaxHelpLine) length = shown = kMaxHelpLine;
  offset = o + length;
  return text.substr(o, shown);
}

int THelpTopic::NumLines() const {
  int lines = 0;
  for (const THelpParagraph& p : Paragraphs_) {
    int offset = 0;
    while (offset < static_cast<int>(p.Text.size())) {
      WrapText(p, offset);
      ++lines;
    }
  }
  return lines;
}

std::string THelpTopic::GetLine(int n) {
  if (n < 1) return {};
  size_t i = 0;
  int offset = 0;
  int toGo = n;
  // Without a cached line CachedLine_ is the largest int, so this test fails and the walk starts
  // at the top, as it does for the same or an earlier line.
  if (CachedLine_ < n) {
    i = CachedParagraph_;
    offset = CachedOffset_;
    toGo = n - CachedLine_;
  }
  for (; i < Paragraphs_.size(); ++i, offset = 0) {
    const THelpParagraph& p = Paragraphs_[i];
    while (offset < static_cast<int>(p.Text.size())) {
      std::string line = WrapText(p, offset);
      if (--toGo == 0) {
        CachedLine_ = n;
        CachedParagraph_ = i;
        CachedOffset_ = offset;
        return line;
      }
    }
  }
  return {};
}

THelpCrossRefPlace THelpTopic::GetCrossRef(int i) const {
  if (i < 1 || i > GetNumCrossRefs()) return {};
  const THelpCrossRef& ref = CrossRefs_[i - 1];
  const int target = ref.Offset;
  int line = 0;
  int passed = 0;  // size of the paragraphs walked through
  int lineStart = 0;
  size_t p = 0;
  int offset = 0;
  while (p < Paragraphs_.size() && passed + offset < target) {
    const int size = static_cast<int>(Paragraphs_[p].Text.size());
    if (offset >= size) {
      passed += size;
      ++p;
      offset = 0;
      continue;
    }
    lineStart = passed + offset;
    WrapText(Paragraphs_[p], offset);
    ++line;
  }
  return {target - lineStart - 1, line, ref.Length, ref.Ref};
}
