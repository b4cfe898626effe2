/*
 * Checks the translation between names and DOS 8.3 names in both directions. ResolveDosPath turns
 * a name given by a program into components below drive C, a device or a DOS error code, and
 * DosNameOf gives the DOS name of a host file, or an empty string if it has none.
 */
#include "machine/dos_path.h"

#include <gtest/gtest.h>

namespace {

TEST(DosPath, NamesBecomeCapitalised83ComponentsOnDriveC) {
  struct {
    const char* Name;
    // The current directory, without drive or leading backslash. It counts only for relative
    // names: "C:teil1.asm" lands in KURS, while a name with a leading slash ignores it.
    const char* Current;
    uint16_t Error;
    const char* Joined;  // the components with "\"
    // The device is recognised in a subdirectory and with an extension too, as "NUL.TXT" shows.
    TDosDevice Device;
  } cases[] = {
      {"hello.asm", "", 0, "HELLO.ASM", TDosDevice::None},
      {"c:\\kurs\\Teil1.asm", "X", 0, "KURS\\TEIL1.ASM", TDosDevice::None},
      {"C:teil1.asm", "KURS", 0, "KURS\\TEIL1.ASM", TDosDevice::None},
      {"/kurs/./a.b", "X", 0, "KURS\\A.B", TDosDevice::None},
      {"..\\a", "KURS\\TEIL1", 0, "KURS\\A", TDosDevice::None},
      {"langername.text", "", 0, "LANGERNA.TEX", TDosDevice::None},  // cut as DOS cuts
      {"C:\\", "KURS", 0, "", TDosDevice::None},
      {"kurs\\con", "", 0, "KURS\\CON", TDosDevice::Con},
      {"NUL.TXT", "", 0, "NUL.TXT", TDosDevice::Nul},
      {"prn", "", 0, "PRN", TDosDevice::Prn},
      {"..", "", 3, "", TDosDevice::None},
      {"\\..\\x", "KURS", 3, "", TDosDevice::None},
      {"D:\\x", "", 3, "", TDosDevice::None},
      {"COM1", "", 5, "", TDosDevice::None},
      {"kurs\\lpt2.doc", "", 5, "", TDosDevice::None},
      {"a*.txt", "", 2, "", TDosDevice::None},  // wildcards not asked for
      {"a\\\\b", "", 3, "", TDosDevice::None},
      {"a b", "", 2, "", TDosDevice::None},
      {"\xC3\x9C" "bung", "", 2, "", TDosDevice::None},
      {"", "", 3, "", TDosDevice::None},
  };
  for (const auto& c : cases) {
    TDosPath path;
    EXPECT_EQ(ResolveDosPath(c.Name, c.Current, false, path), c.Error) << c.Name;
    // After an error the path is not looked at, so Joined and Device mean nothing in those rows.
    if (c.Error) continue;
    EXPECT_EQ(JoinDosPath(path.Components), c.Joined) << c.Name;
    EXPECT_EQ(path.Device, c.Device) << c.Name;
  }
  TDosPath pattern;
  EXPECT_EQ(ResolveDosPath("kurs\\*.asm", "", true, pattern), 0);
  // The star fills the name up to eight question marks; the extension follows without a dot.
  EXPECT_EQ(PaddedName(pattern.Components.back()), "????????ASM");
}

// Names that are too long are cut by ResolveDosPath but rejected here: "langername.asm" gives an
// empty string, not LANGERNA.ASM.
TEST(DosPath, HostNamesWithoutADosNameAreNotShown) {
  struct {
    const char* Host;
    const char* Dos;
  } cases[] = {{"hello.asm", "HELLO.ASM"}, {"README", "README"}, {"A.B", "A.B"},
               {"langername.asm", ""},     {"a.text", ""},       {".hidden", ""},
               {"a.b.c", ""},              {"mit blank", ""},    {"x.", ""}};
  for (const auto& c : cases) EXPECT_EQ(DosNameOf(c.Host), c.Dos) << c.Host;
}

}  // namespace
