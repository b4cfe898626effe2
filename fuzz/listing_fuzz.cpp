// Listing files: any text gives a map whose entries name a source line
// and one of its sections.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "debugger/listing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TListing listing = ParseListing(std::string_view(reinterpret_cast<const char*>(data), size));
  if (listing.Sections.empty()) __builtin_trap();
  for (const TListingCode& code : listing.Code)
    if (code.Line < 1 || code.Section >= listing.Sections.size() || code.Size == 0) __builtin_trap();
  for (const TListingLabel& label : listing.Labels)
    if (label.Name.empty() || label.Section >= listing.Sections.size()) __builtin_trap();
  return 0;
}
