#pragma once
// The command that changes the topic of the open help window.
#include <cstdint>

// A command event whose InfoWord is the context to show (hcPrevTopic too).
inline constexpr uint16_t cmHelpTopic = 9109;
