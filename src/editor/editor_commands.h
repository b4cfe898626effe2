#pragma once
// The editor's command codes. Those below 256 are shared with the menus
// and the status line and can be disabled; cmCut, cmCopy, cmPaste, cmClear
// and the dialog answers are the framework's standard ones.
#include <cstdint>

#include "platform/ui/commands.h"

enum : uint16_t {
  cmSave = 80,
  cmSaveAs = 81,
  cmFind = 82,
  cmReplace = 83,
  cmSearchAgain = 84,
  cmGotoPosition = 85,
  cmUndo = 87,

  cmCharLeft = 500,
  cmCharRight = 501,
  cmWordLeft = 502,
  cmWordRight = 503,
  cmLineHome = 504,
  cmLineEnd = 505,
  cmLineUp = 506,
  cmLineDown = 507,
  cmPageUp = 508,
  cmPageDown = 509,
  cmTextHome = 510,
  cmTextEnd = 511,
  cmNewLine = 512,
  cmBackspace = 513,
  cmDeleteChar = 514,
  cmDeleteWord = 515,
  cmDeleteToLineStart = 516,
  cmDeleteToLineEnd = 517,
  cmDeleteLine = 518,
  cmToggleInsert = 519,
  cmStartSelect = 520,
  cmHideSelect = 521,
  cmToggleIndent = 522,
  cmUpdateTitle = 523,  // broadcast: the edit window redraws its title
  cmIndentBlock = 524,
  cmOutdentBlock = 525,
};
