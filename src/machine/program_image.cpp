/*
 * Turns the raw bytes of a program file into a TProgramImage, or into a German message saying why
 * it cannot. ParseProgram clears the image, then picks the form: an MZ or ZM signature sends the
 * file to ParseExe whatever its name, and the rest must be named .COM. ParseExe checks the whole
 * header before it fills in the image, so a refused file leaves the image in its cleared state.
 */
#include "machine/program_image.h"

#include <algorithm>

#include "platform/term/cp437.h"

namespace {

// Reads a little-endian word without a bounds check; callers must have made sure that at + 1 lies
// inside bytes.
uint16_t WordAt(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Setting bit 20h folds upper case to lower, so "A.COM" and "a.Com" both match.
bool EndsWithCom(std::string_view name) {
  if (name.size() < 4) return false;
  std::string_view ext = name.substr(name.size() - 4);
  return ext[0] == '.' && (ext[1] | 0x20) == 'c' && (ext[2] | 0x20) == 'o' && (ext[3] | 0x20) == 'm';
}

// The load module cannot be larger than conventional memory.
constexpr uint32_t kModuleLimit = 0xA0000;
constexpr size_t kHeaderSize = 0x1C;

enum : size_t {
  hLastPageBytes = 0x02,
  hPages = 0x04,
  hRelocationCount = 0x06,
  hHeaderParagraphs = 0x08,
  hMinExtra = 0x0A,
  hMaxExtra = 0x0C,
  hSS = 0x0E,
  hSP = 0x10,
  hIP = 0x14,
  hCS = 0x16,
  hRelocationTable = 0x18,
};

std::string Broken(const char* why) { return ToCp437(std::string("Der Kopf der .EXE-Datei ist fehlerhaft: ") + why); }

std::string ParseExe(const std::vector<uint8_t>& file, TProgramImage& image) {
  if (file.size() < kHeaderSize) return Broken("die Datei ist kürzer als ihr Kopf.");
  uint16_t lastPage = WordAt(file, hLastPageBytes);
  uint16_t pages = WordAt(file, hPages);
  uint32_t header = WordAt(file, hHeaderParagraphs) * 16u;
  if (lastPage > 511 || pages == 0) return Broken("die Angabe der Länge stimmt nicht.");
  // The page count includes the last, possibly partial page, and lastPage 0 means that page is
  // full. With 3 pages and lastPage 16 the length is 1536 - 496 = 1040 bytes.
  uint32_t length = pages * 512u - (lastPage ? 512u - lastPage : 0u);
  // These bounds also keep the subtraction for the module size below from wrapping around.
  if (header < kHeaderSize || header > length || header > file.size())
    return Broken("die Länge des Kopfes stimmt nicht.");
  // DOS loads what the header announces; a shorter file loads what it has.
  uint32_t module = std::min<uint32_t>(length, static_cast<uint32_t>(file.size())) - header;
  if (module > kModuleLimit) return ToCp437("Das Programm ist größer als der Arbeitsspeicher.");
  uint16_t count = WordAt(file, hRelocationCount);
  uint32_t table = WordAt(file, hRelocationTable);
  // A table offset is checked only when there are entries, so a file without relocations may hold
  // anything there.
  if (count && (table < kHeaderSize || table + count * 4u > file.size()))
    return Broken("die Tabelle der Verschiebungen liegt außerhalb der Datei.");
  image.Exe = true;
  image.Module.assign(file.begin() + header, file.begin() + header + module);
  image.MinExtra = WordAt(file, hMinExtra);
  image.MaxExtra = WordAt(file, hMaxExtra);
  image.SS = WordAt(file, hSS);
  image.SP = WordAt(file, hSP);
  image.CS = WordAt(file, hCS);
  image.IP = WordAt(file, hIP);
  image.Relocations.clear();
  for (uint32_t i = 0; i < count; ++i)
    image.Relocations.push_back({WordAt(file, table + i * 4), WordAt(file, table + i * 4 + 2)});
  return {};
}

}  // namespace

std::string ParseProgram(std::string_view name, const std::vector<uint8_t>& file, TProgramImage& image) {
  image = TProgramImage{};
  if (file.size() >= 2 && ((file[0] == 'M' && file[1] == 'Z') || (file[0] == 'Z' && file[1] == 'M')))
    return ParseExe(file, image);
  if (!EndsWithCom(name)) return ToCp437("Die Datei ist kein DOS-Programm: weder ein .COM-Programm noch eine .EXE-Datei.");
  if (file.empty()) return ToCp437("Das .COM-Programm ist leer.");
  if (file.size() > kComImageLimit) return ToCp437("Das .COM-Programm ist größer als 65.280 Bytes.");
  image.Module = file;
  return {};
}
