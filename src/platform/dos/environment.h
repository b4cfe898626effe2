#pragma once
// The process environment as "NAME=value" entries, in their order.
#include <string_view>
#include <vector>

std::vector<std::string_view> EnvironmentEntries();
