#include "editor/asm_words.h"

#include <array>

#include "editor/editor_buffer.h"

namespace {

constexpr TAsmWord kAsmWords[] = {
#include "asm_words.inc"
};

// A word of up to 16 bytes, folded to capitals, packed into two numbers:
// looked up with one hash and one comparison, as cheap as the lexer needs
// it to be for every word on screen.
struct TPackedWord {
  uint64_t Lo = 0, Hi = 0;
  bool operator==(const TPackedWord&) const = default;
};

constexpr size_t kMaxPacked = 16;

constexpr TPackedWord Pack(std::string_view word) {
  TPackedWord packed;
  for (size_t i = 0; i < word.size(); ++i) {
    uint64_t c = static_cast<uint8_t>(word[i]);
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    (i < 8 ? packed.Lo : packed.Hi) |= c << (8 * (i % 8));
  }
  return packed;
}

static_assert([] {
  for (const TAsmWord& w : kAsmWords)
    if (w.Word.size() > kMaxPacked) return false;
  return true;
}(), "every listed word fits the packing");

constexpr size_t kSlotBits = 10;
constexpr size_t kSlots = size_t{1} << kSlotBits;
static_assert(std::size(kAsmWords) < kSlots / 2, "the table keeps half its slots free");

constexpr size_t Slot(TPackedWord w) {
  return static_cast<size_t>(((w.Lo ^ (w.Hi * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
}

// Open addressing: the index of each word plus one, 0 for a free slot.
constexpr std::array<uint16_t, kSlots> kSlotTable = [] {
  std::array<uint16_t, kSlots> slots{};
  for (size_t i = 0; i < std::size(kAsmWords); ++i) {
    size_t s = Slot(Pack(kAsmWords[i].Word));
    while (slots[s]) s = (s + 1) % kSlots;
    slots[s] = static_cast<uint16_t>(i + 1);
  }
  return slots;
}();

constexpr std::array<TPackedWord, std::size(kAsmWords)> kPackedWords = [] {
  std::array<TPackedWord, std::size(kAsmWords)> packed{};
  for (size_t i = 0; i < std::size(kAsmWords); ++i) packed[i] = Pack(kAsmWords[i].Word);
  return packed;
}();

}  // namespace

const TAsmWord* FindAsmWord(std::string_view word) {
  if (word.empty() || word.size() > kMaxPacked) return nullptr;
  TPackedWord key = Pack(word);
  for (size_t s = Slot(key); kSlotTable[s]; s = (s + 1) % kSlots) {
    size_t i = kSlotTable[s] - 1u;
    if (kPackedWords[i] == key) return &kAsmWords[i];
  }
  return nullptr;
}

std::string AsmWordAt(const TEditorBuffer& text, uint16_t p) {
  // Looked at no further than a listed word can reach.
  uint16_t start = p, end = p;
  auto length = [&] { return static_cast<size_t>(end - start); };
  while (start > 0 && static_cast<size_t>(p - start) <= kMaxPacked && IsAsmWordChar(text.CharAt(start - 1))) --start;
  while (end < text.TextLen && length() <= kMaxPacked && IsAsmWordChar(text.CharAt(end))) ++end;
  if (length() > kMaxPacked) return {};
  return text.TextRange(start, end);
}
