#pragma once
// Commands of the file and change-directory dialogs. They end a dialog or
// pass between its views only; the range 1001-1029 is the framework's.
#include <cstdint>

enum : uint16_t {
  cmFileOpen = 1001,     // the Open or OK button
  cmFileReplace = 1002,  // the Replace button
  cmFileClear = 1003,    // the Clear button
  cmFileInit = 1004,     // read the directory again
  cmDirChange = 1005,    // the change-directory dialog's Change button
  cmDirRevert = 1006,    // ... and its Revert button

  // Broadcasts inside the dialogs.
  cmFileFocused = 1020,        // InfoPtr: the TDirEntry now focused
  cmFileDoubleClicked = 1021,  // InfoPtr: the TDirEntry chosen
};
