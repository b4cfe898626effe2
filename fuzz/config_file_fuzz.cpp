/*
 * Parses the input as configuration text and looks up five keys in it; a lookup with true that
 * returns 0 must leave at most 255 bytes.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto list = ParseConfigText(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const char* key : {"BP-PFAD:", "LibPfad:", "OBJPfad:", "INCPfad:", "ENDUNG:"}) {
    std::string s = key;
    if (ConfigValue(s, *list, true) == 0 && s.size() > 255) __builtin_trap();
    ConfigValue(s, *list, false);
  }
  FreeConfig(list);
  return 0;
}
