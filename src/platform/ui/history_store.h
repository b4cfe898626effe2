#pragma once
// The input histories of the run: each id holds the strings entered in the
// input lines that carry that id, newest first, without duplicates. Every
// dialog with the same id sees the same list.
#include <cstdint>
#include <string>
#include <string_view>

// Records s under id (moved to the front when present). Empty strings are
// not recorded; each id keeps its newest kHistoryLimit entries.
void HistoryAdd(uint8_t id, std::string_view s);
int HistoryCount(uint8_t id);
// The entry at index (0 = newest); empty when out of range.
std::string HistoryStr(uint8_t id, int index);
// Forgets every history (the end of the run, and tests).
void ClearHistory();

constexpr int kHistoryLimit = 32;
