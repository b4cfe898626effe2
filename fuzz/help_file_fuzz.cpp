// The help reader on arbitrary bytes: open, read every topic the index
// names and a few it may lack, and lay each out at several widths.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "help/help_file.h"
#include "help/help_history.h"

namespace {

void LayOut(THelpTopic& topic) {
  for (int width : {76, 20, 1}) {
    topic.SetWidth(width);
    const int lines = topic.NumLines();
    for (int n = lines + 1; n >= 1; n -= 7) topic.GetLine(n);
    for (int n = 1; n <= lines + 1; ++n) topic.GetLine(n);
    for (int i = 1; i <= topic.GetNumCrossRefs(); ++i) {
      THelpCrossRefPlace place = topic.GetCrossRef(i);
      // A reference lands on its line (at most just past its last
      // character, where the line's carriage return was).
      if (place.Line < 1 || place.Line > lines || place.Column < 0 ||
          place.Column > static_cast<int>(topic.GetLine(place.Line).size())) {
        __builtin_trap();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegisterHelpTypes();
  THelpFile file(std::make_unique<TMemoryStream>(
      std::string(reinterpret_cast<const char*>(data), size)));
  const std::vector<uint16_t> contexts = file.Index().Contexts();
  size_t shown = 0;
  for (uint16_t context : contexts) {
    if (++shown > 64) break;
    auto topic = file.GetTopic(context);
    LayOut(*topic);
  }
  for (uint16_t context : {uint16_t{0}, uint16_t{10000}, hcPrevTopic}) {
    auto topic = file.GetTopic(context);
    LayOut(*topic);
  }
  return 0;
}
