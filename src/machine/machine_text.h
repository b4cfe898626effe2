#pragma once
// The German texts of the machine's failures, in code page 437; each
// names what happened and where (segment:offset).
#include <cstdint>
#include <string>

struct TCodeAddress {
  uint16_t Segment = 0;
  uint16_t Offset = 0;
};

// "0815:0123"
std::string AddressText(TCodeAddress at);
// "Nicht unterstützter DOS-Aufruf INT 21h, AH=5Bh bei 0815:0123"; with
// namesAl "AX=4402h". The kind of call follows from the interrupt.
std::string UnsupportedCallText(uint8_t interrupt, uint16_t ax, bool namesAl, TCodeAddress at);
// A processor exception that the program does not handle itself.
std::string ExceptionText(uint8_t number, TCodeAddress at);
std::string NowhereText(TCodeAddress at);
std::string VideoModeText(uint8_t mode, TCodeAddress at);
