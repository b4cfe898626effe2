#pragma once
// The IDE's own command codes. The framework's standard ones (cmQuit,
// cmMenu, cmClose, cmZoom, cmResize, cmNext, cmPrev, cmCut, cmCopy,
// cmPaste, cmClear, cmTile, cmCascade, cmOK, cmCancel, cmYes, cmNo) and
// the editor's (cmSave, cmSaveAs, cmFind, cmReplace, cmSearchAgain,
// cmGotoPosition, cmUndo) come from their own headers. Codes below 256
// can be disabled.
#include <cstdint>

#include "help/help_history.h"  // hcPrevTopic
#include "help/help_commands.h"  // cmHelpTopic

enum : uint16_t {
  cmNew = 30,
  cmOpen = 31,
  cmCloseAll = 37,
  cmShell = 100,
  cmInfo = 101,
  cmShowClipboard = 102,
  cmHexCalc = 106,
  cmAsciiTable = 107,
  cmAssemble = 108,
  cmLink = 109,
  cmToggleDevelop = 110,
  cmToggleBackup = 111,
  cmDirectories = 112,
  cmPrint = 113,
  cmToggleExtension = 115,
  cmLastError = 116,
  cmAsmOptions = 117,
  cmLinkOptions = 118,
  cmDebugger = 119,
  cmRunProgram = 120,
  cmMake = 121,
  cmUserScreen = 122,
  cmRunInWindow = 123,
  cmProgCalc = 124,
  cmBuiltinDebugger = 125,
  cmToggleSyntax = 126,
  cmNextMessage = 127,
  cmPrevMessage = 128,
  cmWordHelp = 129,
  cmOpcodeHelp = 200,
  cmChangeDir = 804,
  cmHelpContents = 1000,
  cmHelpBack = 9101,
  cmHelpIndex = 9102,
  cmHelpOnHelp = 9103,
  cmCalculator = 10000,
};

// Help topics and contexts the shell refers to.
enum : uint16_t {
  hcHelpOnHelp = 2,
  hcHelpContents = 10000,
  hcOpcodes = 10407,
  hcHelpWindow = 11111,
  hcUserScreen = 4100,
  hcRunInWindow = 4200,
};
