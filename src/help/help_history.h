#pragma once
// The history of shown help topics. It lives for the whole run, across help
// windows and help file objects, so that "previous topic" in a help window
// opened later returns to where the user left help.
#include <array>
#include <cstdint>

// Not a topic: the request for the topic shown before.
inline constexpr uint16_t hcPrevTopic = 0xEEEE;

inline constexpr int kHelpHistorySlots = 17;
inline constexpr int kHelpHistoryMax = 16;

// A ring of contexts; HelpHistoryPos is the slot of the topic shown last,
// HelpHistoryCount how many entries the ring holds (at most 16).
extern std::array<uint16_t, kHelpHistorySlots> HelpHistory;
extern int HelpHistoryPos;
extern int HelpHistoryCount;
// The cross reference selected in a topic, by the history count at the
// time it was left; kept for the help window.
extern std::array<int, kHelpHistorySlots> HelpSavedSel;

// Enters a topic request into the history and returns the context to show:
// hcPrevTopic steps back (to 0 when nothing is left), any other context is
// recorded unless it is the one shown last.
uint16_t RecordHelpRequest(uint16_t context);
