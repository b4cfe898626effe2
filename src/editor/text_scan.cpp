/*
 * Finds a pattern by jumping between the places where its first byte occurs and comparing the
 * whole pattern only there. ScanExact compares the bytes as they are, while ScanFolded compares in
 * upper case and looks for both spellings of a first letter. Both step through TFirstByteFinder
 * with rising offsets, which its stored positions depend on.
 */
#include "editor/text_scan.h"

#include <cstring>
#include <string>

#include "platform/dos/dos_text.h"

namespace {

// Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61); bytes from 0x80 up stay outside the range.
bool IsAsciiLetter(uint8_t c) {
  uint8_t small = c | 0x20;
  return small >= 'a' && small <= 'z';
}

// Expects folded in upper case already, and as many readable bytes as it is long.
bool EqualsFolded(const uint8_t* bytes, const std::string& folded) {
  for (size_t i = 0; i < folded.size(); ++i) {
    if (AsciiUpperCase(bytes[i]) != static_cast<uint8_t>(folded[i])) return false;
  }
  return true;
}

// The next offset from `from` holding one of the candidate first bytes. A
// letter has two spellings; each keeps its own memchr cursor so that the
// text is passed over only once per spelling.
class TFirstByteFinder {
 public:
  TFirstByteFinder(const uint8_t* bytes, size_t last, uint8_t first, bool bothCases)
      : Bytes_(bytes), Last_(last) {
    Spellings_[0] = {first, 0, false};
    Count_ = 1;
    // The first byte is a capital here, so 'F' (0x46) gives 'f' (0x66) as the second spelling.
    if (bothCases) Spellings_[Count_++] = {static_cast<uint8_t>(first | 0x20), 0, false};
  }

  // Candidates in [from, last]; none past last.
  std::optional<size_t> Next(size_t from) {
    std::optional<size_t> best;
    for (size_t k = 0; k < Count_; ++k) {
      TSpelling& s = Spellings_[k];
      // A stored hit at or after from is still the nearest one for its spelling and is used again.
      if (!s.Valid || s.Position < from) {
        const void* hit = from <= Last_ ? std::memchr(Bytes_ + from, s.Byte, Last_ + 1 - from) : nullptr;
        // Last_ + 1 marks a spelling with no hits left; as from never exceeds it in the scans,
        // that spelling is not searched again.
        s.Position = hit ? static_cast<size_t>(static_cast<const uint8_t*>(hit) - Bytes_) : Last_ + 1;
        s.Valid = true;
      }
      if (s.Position <= Last_ && (!best || s.Position < *best)) best = s.Position;
    }
    return best;
  }

 private:
  struct TSpelling {
    uint8_t Byte;
    size_t Position;
    bool Valid;
  };
  const uint8_t* Bytes_;
  size_t Last_;
  TSpelling Spellings_[2];
  size_t Count_ = 0;
};

}  // namespace

std::optional<size_t> ScanExact(const uint8_t* bytes, size_t count, std::string_view pattern) {
  if (pattern.empty() || pattern.size() > count) return std::nullopt;
  // The last offset where the pattern still fits: 10 bytes and a pattern of 3 give 7. The check
  // above keeps the subtraction from wrapping.
  size_t last = count - pattern.size();
  TFirstByteFinder finder(bytes, last, static_cast<uint8_t>(pattern[0]), false);
  for (std::optional<size_t> i = finder.Next(0); i; i = finder.Next(*i + 1)) {
    if (std::memcmp(bytes + *i, pattern.data(), pattern.size()) == 0) return i;
  }
  return std::nullopt;
}

std::optional<size_t> ScanFolded(const uint8_t* bytes, size_t count, std::string_view pattern) {
  if (pattern.empty() || pattern.size() > count) return std::nullopt;
  std::string folded = AsciiUpperCase(pattern);
  uint8_t first = static_cast<uint8_t>(folded[0]);
  size_t last = count - pattern.size();
  TFirstByteFinder finder(bytes, last, first, IsAsciiLetter(first));
  for (std::optional<size_t> i = finder.Next(0); i; i = finder.Next(*i + 1)) {
    if (EqualsFolded(bytes + *i, folded)) return i;
  }
  return std::nullopt;
}
