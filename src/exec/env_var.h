#pragma once
#include <string>
#include <string_view>

// The value of an environment variable, the empty string when it is not
// set. An exact match wins; otherwise the name is compared without regard
// to case, as DOS stores all names in capitals.
std::string GetEnvVar(std::string_view name);
