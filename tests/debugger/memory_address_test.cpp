/*
 * Checks how ParseMemoryAddress turns typed text into a segment and offset, using register values,
 * the labels of a source map and the segment on display. A pair around a colon names both halves;
 * a lone label takes its segment from a register, and a lone number or register takes the
 * displayed one.
 */
#include "debugger/memory_address.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryAddress, SegmentsOffsetsRegistersAndLabels) {
  TRegisters r;
  r.CS = 0x0815;
  r.DS = 0x1000;
  r.ES = 0x2000;
  r.SS = 0x3000;
  r.SetSI(0x0010);
  r.SetDI(0x0020);
  r.EBP = 0x0030;
  r.EIP = 0x0100;
  TListing listing;
  // The flag marks code: labels in section 0 resolve to CS, those in section 1 to DS.
  listing.Sections = {{".text", true}, {"DATEN", false}};
  listing.Labels = {{"start", 0, 0x0100}, {"meldung", 1, 0x0004}, {"bad", 1, 0x0008}};
  const TSourceMap map(listing);
  // Differs from the four segment registers, so a segment taken from the wrong place shows.
  const uint16_t shown = 0x4000;
  struct {
    const char* Text;
    std::optional<TMemoryAddress> Address;
  } rows[] = {
      {"0815:0100", TMemoryAddress{0x0815, 0x0100}},
      {" b800:0 ", TMemoryAddress{0xB800, 0x0000}},
      {"DS:SI", TMemoryAddress{0x1000, 0x0010}},
      {"es:di", TMemoryAddress{0x2000, 0x0020}},
      {"SS:BP", TMemoryAddress{0x3000, 0x0030}},
      {"CS:IP", TMemoryAddress{0x0815, 0x0100}},
      {"cs:start", TMemoryAddress{0x0815, 0x0100}},
      // A label alone: code in CS, data in DS; it goes before hex digits
      // spelt alike, which a leading 0 makes a number.
      {"Start", TMemoryAddress{0x0815, 0x0100}},
      {"MELDUNG", TMemoryAddress{0x1000, 0x0004}},
      {"bad", TMemoryAddress{0x1000, 0x0008}},
      {"0bad", TMemoryAddress{shown, 0x0BAD}},
      {"100h", TMemoryAddress{shown, 0x0100}},
      {"SI", TMemoryAddress{shown, 0x0010}},
      // Not addresses.
      {"", std::nullopt},
      {"xy:0", std::nullopt},
      {"0815:", std::nullopt},
      {"12345", std::nullopt},
      {"DS:SI:1", std::nullopt},
      {"nirgends", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(ParseMemoryAddress(row.Text, r, map, shown), row.Address) << row.Text;
}

}  // namespace
