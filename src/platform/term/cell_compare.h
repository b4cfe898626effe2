#pragma once
// Comparing rows of screen cells a word or a vector at a time: the frame
// renderer does it for every row written.
#include <bit>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/term/screen_buffer.h"

// The bits before the first (the last) differing byte of two words as
// they lie in memory.
constexpr int kCellBits = 8 * sizeof(TScreenCell);
inline int FirstInMemory(uint64_t diff) {
  return std::endian::native == std::endian::little ? std::countr_zero(diff) : std::countl_zero(diff);
}
inline int LastInMemory(uint64_t diff) {
  return std::endian::native == std::endian::little ? std::countl_zero(diff) : std::countr_zero(diff);
}

// Four cells as one word, for comparing.
inline uint64_t CellWord(const TScreenCell* p) {
  static_assert(4 * sizeof(TScreenCell) == 8);
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// How many cells a and b agree on from the front (SamePrefix) or from the
// back (SameSuffix), n at most: sixteen bytes compared at a time where
// the processor has SSE2, eight otherwise.
inline int SamePrefix(const TScreenCell* a, const TScreenCell* b, int n) {
  int i = 0;
#ifdef __SSE2__
  for (; i + 8 <= n; i += 8) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    if (unsigned differ = ~_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) & 0xFFFF)
      return i + std::countr_zero(differ) / static_cast<int>(sizeof(TScreenCell));
  }
#endif
  for (; i + 4 <= n; i += 4)
    if (uint64_t d = CellWord(a + i) ^ CellWord(b + i)) return i + FirstInMemory(d) / kCellBits;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

inline int SameSuffix(const TScreenCell* a, const TScreenCell* b, int n) {
  int i = 0;
#ifdef __SSE2__
  for (; i + 8 <= n; i += 8) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + n - i - 8));
    __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + n - i - 8));
    if (unsigned differ = ~_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) & 0xFFFF)
      return i + (std::countl_zero(differ) - 16) / static_cast<int>(sizeof(TScreenCell));
  }
#endif
  for (; i + 4 <= n; i += 4)
    if (uint64_t d = CellWord(a + n - i - 4) ^ CellWord(b + n - i - 4)) return i + LastInMemory(d) / kCellBits;
  while (i < n && a[n - 1 - i] == b[n - 1 - i]) ++i;
  return i;
}

