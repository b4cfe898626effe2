/*
 * Holds one bit for each code from 0 to 255, so whole sets are merged, removed and compared with
 * plain bit operations, and the operators only forward to the named methods.
 */
#pragma once
// A set of command codes 0 to 255; codes beyond are always enabled and
// never stored.
#include <bitset>
#include <cstdint>
#include <initializer_list>

class TCommandSet {
 public:
  TCommandSet() = default;
  TCommandSet(std::initializer_list<uint16_t> commands);

  // False for 256 and above, 480 for instance, so a caller that treats those codes as enabled must
  // test the range itself.
  bool Has(uint16_t command) const { return command < 256 && Bits_.test(command); }
  void EnableCmd(uint16_t command);
  void DisableCmd(uint16_t command);
  void EnableCmd(const TCommandSet& s) { Bits_ |= s.Bits_; }
  void DisableCmd(const TCommandSet& s) { Bits_ &= ~s.Bits_; }
  bool Empty() const { return Bits_.none(); }
  static TCommandSet All();

  TCommandSet& operator+=(uint16_t command) { EnableCmd(command); return *this; }
  TCommandSet& operator-=(uint16_t command) { DisableCmd(command); return *this; }
  TCommandSet& operator+=(const TCommandSet& s) { EnableCmd(s); return *this; }
  TCommandSet& operator-=(const TCommandSet& s) { DisableCmd(s); return *this; }
  bool operator==(const TCommandSet&) const = default;

 private:
  std::bitset<256> Bits_;
};
