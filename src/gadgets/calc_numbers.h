#pragma once
// The numbers of the calculators: the digits 0 to 9 and A to F (in upper
// case, as the displays receive their keys), numbers written in a base,
// and the operations the two integer calculators compute alike.
#include <cstdint>
#include <string>

#include "gadgets/key_button.h"

// The value of a digit key (0 to 15), -1 for a key that is no digit.
int DigitValue(TCalcKey key);
// value written in base (2 to 16), with leading zeros to at least
// minDigits digits.
std::string InBase(uint32_t value, int base, size_t minDigits = 1);
// left op right for "+", "-", "*", "&" and "|" on 32 bits: an overflow
// gives the low 32 bits, as the register of a processor would. False for
// any other operator, with result unchanged.
bool Compute32(char op, uint32_t left, uint32_t right, uint32_t& result);
