/*
 * Builds the German failure messages from interrupt numbers, register values and addresses. Each
 * message is assembled whole and converted by ToCp437 as the last step, so the helpers return
 * unconverted text.
 */
#include "machine/machine_text.h"

#include <cstdio>

#include "platform/term/cp437.h"

namespace {

std::string Hex(unsigned value, int digits) {
  // The width is a minimum: values are padded with zeros but not cut, so 0x123 with two digits
  // gives "123". A caller that wants only AH must shift it down first.
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string At(TCodeAddress at) { return " bei " + AddressText(at); }

const char* KindOf(uint8_t interrupt) {
  switch (interrupt) {
    case 0x20: case 0x21: case 0x27: case 0x29: return "DOS-Aufruf";
    case 0x10: case 0x11: case 0x12: case 0x16: case 0x1A: return "BIOS-Aufruf";
    default: return "Interrupt";
  }
}

// For these interrupts the message also shows the register that selects the function; for others,
// such as 0x11, it is left out.
bool HasFunctions(uint8_t interrupt) {
  return interrupt == 0x10 || interrupt == 0x16 || interrupt == 0x1A || interrupt == 0x21;
}

}  // namespace

std::string AddressText(TCodeAddress at) { return Hex(at.Segment, 4) + ":" + Hex(at.Offset, 4); }

std::string UnsupportedCallText(uint8_t interrupt, uint16_t ax, bool namesAl, TCodeAddress at) {
  std::string text = std::string("Nicht unterstützter ") + KindOf(interrupt) + " INT " + Hex(interrupt, 2) + "h";
  // An ax of 0x1203 gives "AX=1203h" with namesAl and "AH=12h" without.
  if (HasFunctions(interrupt)) text += namesAl ? ", AX=" + Hex(ax, 4) + "h" : ", AH=" + Hex(ax >> 8, 2) + "h";
  return ToCp437(text + At(at));
}

std::string ExceptionText(uint8_t number, TCodeAddress at) {
  std::string what;
  switch (number) {
    case 0x00: what = "Divisionsfehler (Division durch Null oder Ergebnis zu groß, INT 00h)"; break;
    case 0x06: what = "Ungültiger Befehl (INT 06h)"; break;
    case 0x0D: what = "Schutzverletzung: Zugriff über das Ende eines Segments hinaus oder Befehl länger als 15 Bytes (INT 0Dh)"; break;
    // An exception without its own wording still shows its number.
    default: what = "Prozessor-Ausnahme INT " + Hex(number, 2) + "h"; break;
  }
  return ToCp437(what + At(at));
}

std::string NowhereText(TCodeAddress at) {
  return ToCp437("Sprung ins Leere: Ausführung außerhalb des Programmspeichers" + At(at));
}

std::string VideoModeText(uint8_t mode, TCodeAddress at) {
  return ToCp437("Nicht unterstützter Bildschirmmodus " + Hex(mode, 2) + "h (nur Textmodus 0 bis 3, INT 10h)" + At(at));
}
