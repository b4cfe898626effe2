#pragma once
// Help files built byte by byte, independent of the reader's own writer,
// so that the tests pin the format itself.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "help/help_history.h"

class TBytes {
 public:
  TBytes& U8(int v) {
    Bytes_ += static_cast<char>(v & 0xFF);
    return *this;
  }
  TBytes& U16(int v) { return U8(v).U8(v >> 8); }
  TBytes& U32(int64_t v) {
    return U16(static_cast<int>(v & 0xFFFF)).U16(static_cast<int>((v >> 16) & 0xFFFF));
  }
  TBytes& Raw(const std::string& s) {
    Bytes_ += s;
    return *this;
  }
  const std::string& Str() const { return Bytes_; }
  size_t Size() const { return Bytes_.size(); }

 private:
  std::string Bytes_;
};

struct TFixtureRef {
  int Target, Offset, Length;
};

// A topic record (type 10000) with (wrap flag, text) paragraphs.
inline std::string TopicRecord(const std::vector<std::pair<int, std::string>>& paragraphs,
                               const std::vector<TFixtureRef>& refs = {}) {
  TBytes b;
  b.U16(10000).U16(static_cast<int>(paragraphs.size()));
  for (const auto& [wrap, text] : paragraphs) {
    b.U16(static_cast<int>(text.size())).U8(wrap).Raw(text);
  }
  b.U16(static_cast<int>(refs.size()));
  for (const TFixtureRef& r : refs) b.U16(r.Target).U16(r.Offset).U8(r.Length);
  return b.Str();
}

// A whole file: the header, the given records (context, record bytes) one
// after another, then the index record naming them.
inline std::string HelpFileBytes(const std::vector<std::pair<int, std::string>>& topics) {
  TBytes body;
  std::vector<int64_t> offsets;
  for (const auto& [context, record] : topics) {
    offsets.push_back(12 + static_cast<int64_t>(body.Size()));
    body.Raw(record);
  }
  const int64_t indexPos = 12 + static_cast<int64_t>(body.Size());
  const int n = static_cast<int>(topics.size());
  body.U16(10001).U16(n).U16(n);
  for (const auto& topic : topics) body.U16(topic.first);
  for (int64_t offset : offsets) body.U32(offset);
  TBytes file;
  file.Raw("FBHF").U32(static_cast<int64_t>(body.Size()) + 4).U32(indexPos).Raw(body.Str());
  return file.Str();
}

// The help history is global for the run; each test starts from nothing.
inline void ClearHistoryForTest() {
  HelpHistory.fill(0);
  HelpSavedSel.fill(0);
  HelpHistoryPos = 0;
  HelpHistoryCount = 0;
}
