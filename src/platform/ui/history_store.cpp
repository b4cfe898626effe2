/*
 * Keeps all histories in one map built on first use, so adding, counting and reading work on the
 * same deques. Reads use find, so asking for an unknown id creates no entry.
 */
#include "platform/ui/history_store.h"

#include <algorithm>
#include <deque>
#include <map>

namespace {

std::map<uint8_t, std::deque<std::string>>& Histories() {
  static std::map<uint8_t, std::deque<std::string>> histories;
  return histories;
}

}  // namespace

void HistoryAdd(uint8_t id, std::string_view s) {
  if (s.empty()) return;
  std::deque<std::string>& list = Histories()[id];
  // Erasing the old copy first keeps the size unchanged on a repeat; only a new string can push
  // out the oldest.
  auto it = std::find(list.begin(), list.end(), s);
  if (it != list.end()) list.erase(it);
  list.emplace_front(s);
  if (list.size() > static_cast<size_t>(kHistoryLimit)) list.pop_back();
}

int HistoryCount(uint8_t id) {
  auto it = Histories().find(id);
  return it == Histories().end() ? 0 : static_cast<int>(it->second.size());
}

std::string HistoryStr(uint8_t id, int index) {
  auto it = Histories().find(id);
  if (it == Histories().end() || index < 0 || index >= static_cast<int>(it->second.size())) return {};
  return it->second[index];
}

void ClearHistory() { Histories().clear(); }
