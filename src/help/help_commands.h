#pragma once
// The commands of help topics: the one that changes the topic of the open
// help window, and a view's request for help on a topic.
#include <cstdint>

// A command event whose InfoWord is the context to show (hcPrevTopic too).
inline constexpr uint16_t cmHelpTopic = 9109;
// Help on the topic in the InfoWord, asked for by a view below the
// application: the application opens the help window there.
inline constexpr uint16_t cmHelpOnTopic = 9110;
