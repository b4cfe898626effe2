/*
 * Checks how ParseProgram tells a flat .COM program from an MZ .EXE, which files it refuses with
 * which message, and what it reads out of a good header. MzHeader builds small files in memory,
 * and each test hands them to ParseProgram with a name, then looks at the returned string and the
 * filled TProgramImage. An empty string means that the file was loaded.
 */
#include "machine/program_image.h"

#include <gtest/gtest.h>

#include "platform/term/cp437.h"

namespace {

// Bytes not set here stay 0, so a test patches in what else it needs. The size must be at least
// 0x1A, since the last word goes to 0x18 and 0x19 without a check.
std::vector<uint8_t> MzHeader(uint16_t lastPage, uint16_t pages, uint16_t relocations, uint16_t headerParagraphs,
                              uint16_t table, size_t size) {
  std::vector<uint8_t> file(size, 0);
  // Header words are little-endian: 600 (0x0258) is stored as 0x58, 0x02.
  auto put = [&](size_t at, uint16_t v) {
    file[at] = static_cast<uint8_t>(v);
    file[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  file[0] = 'M';
  file[1] = 'Z';
  // Both words together give the length: 1 page with 0x40 bytes used is a file of 0x40 bytes. The
  // case with 600 claims more than a page of 512 bytes holds.
  put(2, lastPage);
  put(4, pages);
  put(6, relocations);
  put(8, headerParagraphs);
  put(0x18, table);
  return file;
}

TEST(ProgramImage, TheFirstBytesDecideAndBrokenHeadersAreRefused) {
  const std::string notDos = ToCp437("Die Datei ist kein DOS-Programm: weder ein .COM-Programm noch eine .EXE-Datei.");
  const std::string header = ToCp437("Der Kopf der .EXE-Datei ist fehlerhaft: ");
  struct {
    const char* Name;
    std::vector<uint8_t> File;
    std::string Error;  // empty: loaded
    bool Exe;
  } cases[] = {
      {"A.COM", {0xC3}, "", false},
      {"a.com", {0xC3}, "", false},
      {"A.TXT", {0xC3}, notDos, false},
      {"A.COM", {}, ToCp437("Das .COM-Programm ist leer."), false},
      {"A.COM", std::vector<uint8_t>(0xFF01, 0x90), ToCp437("Das .COM-Programm ist größer als 65.280 Bytes."), false},
      // An MZ file is an .EXE whatever its name says.
      {"A.COM", MzHeader(0x40, 1, 0, 2, 0x1C, 0x40), "", true},
      {"A.EXE", {'M', 'Z', 0}, header + ToCp437("die Datei ist kürzer als ihr Kopf."), false},
      {"A.EXE", MzHeader(600, 1, 0, 2, 0x1C, 0x40), header + ToCp437("die Angabe der Länge stimmt nicht."), false},
      {"A.EXE", MzHeader(0x40, 1, 0, 8, 0x1C, 0x40), header + ToCp437("die Länge des Kopfes stimmt nicht."), false},
      {"A.EXE", MzHeader(0x40, 1, 20, 2, 0x1C, 0x40),
       header + ToCp437("die Tabelle der Verschiebungen liegt außerhalb der Datei."), false},
  };
  for (const auto& c : cases) {
    TProgramImage image;
    EXPECT_EQ(ParseProgram(c.Name, c.File, image), c.Error) << c.Name << " " << c.File.size();
    // Exe is compared for loaded files only; after an error the table's value means nothing.
    if (c.Error.empty()) EXPECT_EQ(image.Exe, c.Exe);
  }
}

TEST(ProgramImage, AnExeHeaderGivesModuleEntryAndRelocations) {
  // 0x60 bytes: a header of 2 paragraphs with one relocation, 0x40 bytes of module.
  std::vector<uint8_t> file = MzHeader(0x60, 1, 1, 2, 0x1C, 0x60);
  file[0x0A] = 0x10;  // minimum extra paragraphs
  file[0x0C] = 0xFF;
  file[0x0D] = 0xFF;
  file[0x0E] = 3;     // SS
  file[0x10] = 0x80;  // SP
  file[0x14] = 4;     // IP
  file[0x16] = 1;     // CS
  // The entry takes 4 bytes from 0x1C and so ends exactly where the 2 header paragraphs end, at
  // 0x20.
  file[0x1C] = 0x06;  // relocation: offset 6, segment 1
  file[0x1E] = 0x01;
  file[0x20] = 0xAB;  // first byte of the module
  TProgramImage image;
  ASSERT_EQ(ParseProgram("X.EXE", file, image), "");
  EXPECT_EQ(image.Module.size(), 0x40u);
  EXPECT_EQ(image.Module[0], 0xAB);
  EXPECT_EQ(image.MinExtra, 0x10);
  EXPECT_EQ(image.MaxExtra, 0xFFFF);
  EXPECT_EQ(image.SS, 3);
  EXPECT_EQ(image.SP, 0x80);
  EXPECT_EQ(image.CS, 1);
  EXPECT_EQ(image.IP, 4);
  ASSERT_EQ(image.Relocations.size(), 1u);
  EXPECT_EQ(image.Relocations[0].Offset, 6);
  EXPECT_EQ(image.Relocations[0].Segment, 1);
}

}  // namespace
