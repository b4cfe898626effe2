// Lines of a tool's output: a recognised position names a file that
// stands in the line and a line number from 1.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "toolchain/error_position.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  auto pos = ParseErrorPosition(line);
  if (pos && (pos->Line < 1 || pos->File.empty() || line.find(pos->File) == std::string_view::npos))
    __builtin_trap();
  return 0;
}
