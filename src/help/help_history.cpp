/*
 * Steps through a ring of recent help contexts: a new request moves forward and fills the next
 * slot, hcPrevTopic moves back.
 */
#include "help/help_history.h"

std::array<uint16_t, kHelpHistorySlots> HelpHistory{};
int HelpHistoryPos = 0;
int HelpHistoryCount = 0;
std::array<int, kHelpHistorySlots> HelpSavedSel{};

uint16_t RecordHelpRequest(uint16_t context) {
  if (context == hcPrevTopic) {
    if (HelpHistoryCount == 0) return 0;
    HelpHistoryPos = HelpHistoryPos == 0 ? kHelpHistorySlots - 1 : HelpHistoryPos - 1;
    --HelpHistoryCount;
    // Stepping back from the only entry leaves none, so context 0 is returned.
    return HelpHistoryCount == 0 ? 0 : HelpHistory[HelpHistoryPos];
  }
  if (HelpHistoryCount > 0 && HelpHistory[HelpHistoryPos] == context) return context;
  HelpHistoryPos = HelpHistoryPos == kHelpHistorySlots - 1 ? 0 : HelpHistoryPos + 1;
  HelpHistory[HelpHistoryPos] = context;
  if (HelpHistoryCount < kHelpHistoryMax) ++HelpHistoryCount;
  return context;
}
