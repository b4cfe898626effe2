#pragma once
// The transfer form of a string in a dialog's data record: a length byte
// followed by room for N characters, as an input line of N characters
// exchanges it. Records are packed structs of these and 16-bit words.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#pragma pack(push, 1)
template <size_t N>
struct TTransferString {
  static_assert(N <= 255, "a length byte holds at most 255");
  uint8_t Length = 0;
  char Text[N] = {};

  // Longer values keep their first N characters.
  void Set(std::string_view s) {
    Length = static_cast<uint8_t>(s.size() < N ? s.size() : N);
    std::memset(Text, 0, N);
    std::memcpy(Text, s.data(), Length);
  }
  // A length byte beyond N (a damaged record) reads as N characters.
  std::string Get() const { return std::string(Text, Length < N ? Length : N); }
};
#pragma pack(pop)
