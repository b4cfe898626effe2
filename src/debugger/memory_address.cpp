/*
 * Reads an address typed by the user, either "segment:offset" or an offset alone, into a segment
 * and offset pair. The text is trimmed and put in upper case first, which the register lookups
 * rely on. Each part is then tried as a register, a label or a hex number, and the first match
 * wins; a part that fits none gives nullopt.
 */
#include "debugger/memory_address.h"

#include <array>
#include <charconv>
#include <string>

#include "platform/dos/dos_text.h"

namespace {

std::optional<uint16_t> Hex(std::string_view text) {
  if (!text.empty() && (text.back() == 'H' || text.back() == 'h')) text.remove_suffix(1);
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // The whole text must be used up and fit 16 bits: "12G4" stops early and "12345" is too large,
  // so both are refused.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(value);
}

std::optional<uint16_t> SegmentRegister(std::string_view name, const TRegisters& r) {
  const std::array<std::pair<std::string_view, uint16_t>, 4> segments = {
      {{"CS", r.CS}, {"DS", r.DS}, {"ES", r.ES}, {"SS", r.SS}}};
  for (const auto& [n, value] : segments)
    if (n == name) return value;
  return std::nullopt;
}

std::optional<uint16_t> OffsetRegister(std::string_view name, const TRegisters& r) {
  const std::array<std::pair<std::string_view, uint16_t>, 9> offsets = {
      {{"AX", r.AX()}, {"BX", r.BX()}, {"CX", r.CX()}, {"DX", r.DX()}, {"SI", r.SI()}, {"DI", r.DI()},
       {"BP", r.BP()}, {"SP", r.SP()}, {"IP", r.IP()}}};
  for (const auto& [n, value] : offsets)
    if (n == name) return value;
  return std::nullopt;
}

}  // namespace

std::optional<TMemoryAddress> ParseMemoryAddress(std::string_view typed, const TRegisters& registers,
                                                 const TSourceMap& map, uint16_t shownSegment) {
  std::string text = AsciiUpperCase(Trim(typed));
  std::string_view s(text);
  size_t colon = s.find(':');
  if (colon == std::string_view::npos) {
    // Without a colon a label wins over a register name and brings its own segment, CS for code
    // and DS for data. A register or a number stays in the segment on show.
    if (auto label = map.FindLabel(s)) return TMemoryAddress{label->Code ? registers.CS : registers.DS, label->Offset};
    if (auto offset = OffsetRegister(s, registers)) return TMemoryAddress{shownSegment, *offset};
    if (auto offset = Hex(s)) return TMemoryAddress{shownSegment, *offset};
    return std::nullopt;
  }
  // With a colon the typed segment holds, so a label lends its offset only, and a register name
  // comes before a label.
  std::string_view segmentPart = Trim(s.substr(0, colon)), offsetPart = Trim(s.substr(colon + 1));
  std::optional<uint16_t> segment = SegmentRegister(segmentPart, registers);
  if (!segment) segment = Hex(segmentPart);
  // A label may look like hex ("bad"); a leading 0 makes it a number.
  std::optional<uint16_t> offset = OffsetRegister(offsetPart, registers);
  if (!offset)
    if (auto label = map.FindLabel(offsetPart)) offset = label->Offset;
  if (!offset) offset = Hex(offsetPart);
  // An empty side, as in ":100", matches nothing and fails here too.
  if (!segment || !offset) return std::nullopt;
  return TMemoryAddress{*segment, *offset};
}
