/*
 * Checks how a configuration file is found, read into a list and turned into settings.
 * LocateConfigFile gives the name, ReadConfigFile the list and an error number, and
 * ReadIdeSettings picks the values out of the list, with defaults for whatever is absent.
 * ConfigValue is the single lookup, which keeps its place in the list between calls. The tests
 * write their files into temporary directories.
 */
#include "config/config_file.h"
#include "config/ide_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

using TSettings = TIdeSettings;

// What the start-up takes out of a file with the given bytes.
TSettings Read(const std::string& bytes) {
  TTempDir dir;
  // Starts at -1, so the 0 expected below must have been stored by ReadConfigFile.
  int error = -1;
  auto list = ReadConfigFile(dir.Write("VARNO.CFG", bytes), error);
  EXPECT_EQ(error, 0);
  EXPECT_NE(list, nullptr);
  TSettings s = ReadIdeSettings(list.get());
  // FreeConfig also sets the pointer to null; the settings hold their own strings and stay valid
  // after it.
  FreeConfig(list);
  EXPECT_EQ(list, nullptr);
  return s;
}

struct TCase {
  const char* Name;
  std::string Bytes;
  TSettings Expected;
};

const TSettings kDefaults{"C:\\BP\\BIN\\", "C:\\BP\\LIB\\", "C:\\BP\\OBJ\\", "C:\\BP\\INC\\", "*.ASM"};

// Leaves out StartWithSyntaxColors, which the SyntaxSwitch test covers.
void ExpectSettings(const TSettings& got, const TSettings& expected) {
  EXPECT_EQ(got.ToolDir, expected.ToolDir);
  EXPECT_EQ(got.LibDir, expected.LibDir);
  EXPECT_EQ(got.ObjDir, expected.ObjDir);
  EXPECT_EQ(got.IncDir, expected.IncDir);
  EXPECT_EQ(got.DefaultMask, expected.DefaultMask);
}

// Gives the defaults with one field replaced, so a row of the table names only what its file
// changes.
TSettings With(std::string TSettings::*field, std::string value) {
  TSettings s = kDefaults;
  s.*field = std::move(value);
  return s;
}

TEST(ConfigFile, SettingsTable) {
  const std::string longValue(100, 'x');
  // The keyword and its blank take 8 characters, so a line cut to 255 keeps 247 of the y, and the
  // limit of 79 for a value then applies to those.
  const std::string longLine = "ENDUNG: " + std::string(292, 'y');  // 300 characters
  // A keyword counts only with a blank right after its colon, and with nothing behind that blank
  // the value is empty, not the default. In the last row the literal is split after \x1A because
  // the E of ENDUNG would otherwise be read as another hex digit.
  const TCase cases[] = {
      {"empty file", "", kDefaults},
      {"only comments and blank lines", "; a\r\n\r\n   \t\r\n\t; b\r\n", kDefaults},
      {"typical file",
       "; tools\r\nBP-PFAD: D:\\TASM\\\r\nLibPfad: D:\\LIB\\\r\nOBJPfad: D:\\OBJ\\\r\n"
       "INCPfad: D:\\INC\\\r\nENDUNG: *.*\r\n",
       {"D:\\TASM\\", "D:\\LIB\\", "D:\\OBJ\\", "D:\\INC\\", "*.*"}},
      {"keywords in any case", "bp-pfad: a\r\nLIBPFAD: b\r\nendung: *.X\r\n",
       {"a", "b", "C:\\BP\\OBJ\\", "C:\\BP\\INC\\", "*.X"}},
      {"no blank after keyword", "BP-PFAD:D:\\T\\\r\n", kDefaults},
      {"tab does not separate", "BP-PFAD:\tD:\\T\\\r\n", kDefaults},
      {"blank then tabs", "BP-PFAD: \t\tD:\\T\\\r\n", With(&TSettings::ToolDir, "D:\\T\\")},
      {"indented line", "  \t BP-PFAD: X\r\n", With(&TSettings::ToolDir, "X")},
      {"semicolon after first char is data", "INCPfad: D:\\INC ; remark\r\n",
       With(&TSettings::IncDir, "D:\\INC ; remark")},
      {"trailing blanks stay", "BP-PFAD: D:\\T\\  \r\n", With(&TSettings::ToolDir, "D:\\T\\  ")},
      {"blank and nothing else", "BP-PFAD: \r\n", With(&TSettings::ToolDir, "")},
      {"first occurrence wins", "ENDUNG: *.A\r\nENDUNG: *.B\r\n", With(&TSettings::DefaultMask, "*.A")},
      {"value cut to 79", "LibPfad: " + longValue + "\r\n", With(&TSettings::LibDir, longValue.substr(0, 79))},
      {"300-character line gives 255", longLine + "\r\nBP-PFAD: T\r\n",
       {"T", "C:\\BP\\LIB\\", "C:\\BP\\OBJ\\", "C:\\BP\\INC\\", std::string(247, 'y').substr(0, 79)}},
      {"LF line ends", "BP-PFAD: A\nENDUNG: *.Z\n",
       {"A", "C:\\BP\\LIB\\", "C:\\BP\\OBJ\\", "C:\\BP\\INC\\", "*.Z"}},
      {"last line without line end", "ENDUNG: *.E", With(&TSettings::DefaultMask, "*.E")},
      {"Ctrl-Z ends the text", "BP-PFAD: A\r\n\x1A" "ENDUNG: *.Q\r\n", With(&TSettings::ToolDir, "A")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectSettings(Read(c.Bytes), c.Expected);
  }
}

TEST(ConfigFile, NoFileGivesTheDefaults) {
  ExpectSettings(ReadIdeSettings(nullptr), kDefaults);
  EXPECT_TRUE(ReadIdeSettings(nullptr).StartWithSyntaxColors);
}

// Only AUS switches the colours off; anything else leaves them on.
TEST(ConfigFile, SyntaxSwitch) {
  // The first occurrence wins here too, so EIN followed by AUS stays on. Blanks after AUS do not
  // matter, but AUS directly after the colon is not seen as a value.
  const struct {
    const char* Bytes;
    bool On;
  } cases[] = {
      {"SYNTAX: AUS\r\n", false},   {"syntax: aus  \r\n", false}, {"SYNTAX: EIN\r\n", true},
      {"SYNTAX: JA\r\n", true},     {"SYNTAX:AUS\r\n", true},     {"ENDUNG: *.*\r\n", true},
      {"SYNTAX: EIN\r\nSYNTAX: AUS\r\n", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.Bytes).StartWithSyntaxColors, c.On) << c.Bytes;
}

TEST(ConfigFile, LookupFromCursorVisitsRepeatedKeys) {
  TTempDir dir;
  int error;
  auto list = ReadConfigFile(dir.Write("C.CFG", "K: 1\r\nX: 0\r\nk: 2\r\n"), error);
  ASSERT_NE(list, nullptr);
  // The string carries the keyword in and the value out, so it is filled again before each lookup.
  std::string s = "k:";
  // true searches from the head of the list; false, as below, goes on behind the last hit, passes
  // over X and finds the second K.
  ASSERT_EQ(ConfigValue(s, *list, true), 0);
  EXPECT_EQ(s, "1");
  s = "K:";
  ASSERT_EQ(ConfigValue(s, *list, false), 0);
  EXPECT_EQ(s, "2");
  s = "k:";
  EXPECT_EQ(ConfigValue(s, *list, false), -1);
  EXPECT_EQ(s, "K:");  // a failed lookup leaves the keyword in capitals
  s = "K:";
  EXPECT_EQ(ConfigValue(s, *list, false), -1);  // and the cursor at none
}

TEST(ConfigFile, MissingAndUnreadableFiles) {
  TTempDir dir;
  int error = -1;
  // A missing file is no error: the result is null with error 0. A file that exists but cannot be
  // read gives null with a nonzero error.
  EXPECT_EQ(ReadConfigFile(dir / "NONE.CFG", error), nullptr);
  EXPECT_EQ(error, 0);

  EXPECT_EQ(ReadConfigFile(dir.Path(), error), nullptr);  // a directory cannot be read as text
  EXPECT_NE(error, 0);

  std::string locked = dir.Write("LOCKED.CFG", "ENDUNG: *.*\r\n");
  ::chmod(locked.c_str(), 0);
  // Opens the directory to everyone, so that in the child only the mode of the file itself can
  // stop the reading.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
  // Root reads anything: the check runs in a child without root rights.
  int childError = RunInChild([&] {
    // 99 means the rights could not be dropped and 98 that the file was read after all; otherwise
    // the child returns the error number.
    if (!DropRootRights()) return 99;
    int e = 0;
    return ReadConfigFile(locked, e) == nullptr ? e : 98;
  });
  EXPECT_EQ(childError, 5);
  std::string readOnly = dir.Write("RO.CFG", "ENDUNG: *.*\r\n");
  ::chmod(readOnly.c_str(), 0444);
  EXPECT_NE(ReadConfigFile(readOnly, error), nullptr);
}

TEST(ConfigFile, LocatedInCurrentDirectoryFirstThenAlongPath) {
  TTempDir work, first, second;
  TChangeDir cd(work.Path());
  EXPECT_EQ(LocateConfigFile(first.Path() + ":" + second.Path()), "");

  second.Write("VARNO.CFG", "");
  // The empty element between the two colons is passed over and the search goes on to the second
  // directory.
  EXPECT_EQ(LocateConfigFile(first.Path() + "::" + second.Path()), second / "VARNO.CFG");

  std::filesystem::create_directory(first / "VARNO.CFG");  // a directory does not count
  EXPECT_EQ(LocateConfigFile(first.Path() + ":" + second.Path()), second / "VARNO.CFG");
  TTempDir third;
  ASSERT_EQ(::mkfifo((third / "VARNO.CFG").c_str(), 0600), 0);  // nor a FIFO, whose reading would wait
  EXPECT_EQ(LocateConfigFile(third.Path() + ":" + second.Path()), second / "VARNO.CFG");

  work.Write("varno.cfg", "");  // found without regard to case
  // The current directory goes before the path even with the name in small letters; once both
  // spellings exist, the one in capitals is taken.
  EXPECT_EQ(LocateConfigFile(second.Path()), "varno.cfg");
  work.Write("VARNO.CFG", "");
  EXPECT_EQ(LocateConfigFile(second.Path()), "VARNO.CFG");
}

}  // namespace
