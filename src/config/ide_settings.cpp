/*
 * Fills the IDE settings from the parsed VARNO.CFG lines: a table pairs the keywords with string
 * fields and defaults, and the colour switch is read separately.
 */
#include "config/ide_settings.h"

#include "config/config_file.h"
#include "platform/dos/dos_text.h"

namespace {

struct TIdeSettingKey {
  const char* Key;
  std::string TIdeSettings::*Field;
  const char* Default;
};

constexpr TIdeSettingKey kIdeSettingKeys[] = {
    {"BP-PFAD:", &TIdeSettings::ToolDir, "C:\\BP\\BIN\\"},
    {"LibPfad:", &TIdeSettings::LibDir, "C:\\BP\\LIB\\"},
    {"OBJPfad:", &TIdeSettings::ObjDir, "C:\\BP\\OBJ\\"},
    {"INCPfad:", &TIdeSettings::IncDir, "C:\\BP\\INC\\"},
    {"ENDUNG:", &TIdeSettings::DefaultMask, "*.ASM"},
};

}  // namespace

TIdeSettings ReadIdeSettings(TConfigList* list) {
  TIdeSettings settings;
  for (const TIdeSettingKey& k : kIdeSettingKeys) {
    // ConfigValue overwrites the keyword with the result, so it gets a copy. After a failed search
    // the string holds the folded keyword, not a value.
    std::string value = k.Key;
    bool found = list && ConfigValue(value, *list, true) == 0;
    settings.*k.Field = found ? CutString(value, kPathLength) : std::string(k.Default);
  }
  // A switch, not a path: its case and trailing blanks do not matter.
  std::string syntax = "SYNTAX:";
  // "aus  " becomes "AUS" and switches the colours off.
  if (list && ConfigValue(syntax, *list, true) == 0) settings.StartWithSyntaxColors = AsciiUpperCase(TrimTrailing(syntax)) != "AUS";
  return settings;
}
