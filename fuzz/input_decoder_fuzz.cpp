// Terminal input is outside data: any byte stream must decode without a
// crash, and the events must not depend on how the bytes were split into
// reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/term/input_decoder.h"

namespace {

bool SameEvents(const std::vector<TInputEvent>& a, const std::vector<TInputEvent>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].What != b[i].What || a[i].KeyCode != b[i].KeyCode || a[i].ShiftState != b[i].ShiftState ||
        a[i].X != b[i].X || a[i].Y != b[i].Y || a[i].Buttons != b[i].Buttons)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the size of the pieces for the second decoder.
  size_t piece = data[0] % 8 + 1;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  TInputDecoder whole, split;
  std::vector<TInputEvent> a, b;
  whole.Feed(bytes, a);
  for (size_t i = 0; i < bytes.size(); i += piece) split.Feed(bytes.substr(i, piece), b);
  if (!SameEvents(a, b) || whole.Pending() != split.Pending()) std::abort();

  whole.Flush(a);
  if (whole.Pending()) std::abort();
  for (const auto& ev : a)
    if (ev.X < 0 || ev.Y < 0) std::abort();
  return 0;
}
