#pragma once
#include <string>

// The eight characters of the menu-line clock: " 9:05 am", "12:07 am",
// " 1:45 pm".
std::string ClockText(int hour, int minute);
