#pragma once
// The editor's only way to ask or tell the user anything. The application
// installs its German handler at start-up; until then every question is
// answered with cancel and nothing is shown.
#include <cstdint>

enum : int16_t {
  edBufferFull = 0,
  edReadError = 1,       // argument: the file name
  edWriteError = 2,      // argument: the file name
  edCreateError = 3,     // argument: the file name
  edSaveModified = 4,    // argument: the file name
  edSaveUntitled = 5,
  edSaveAs = 6,          // argument: the file name, read and written
  edFind = 7,            // argument: a find record, read and written
  edSearchFailed = 8,
  edReplace = 9,         // argument: a replace record, read and written
  edReplacePrompt = 10,  // argument: the caret's screen position
  edGotoPosition = 11,   // argument: a go-to record, read and written
  edBinaryFile = 12,     // argument: the file name; a file with NUL bytes is not opened
  edFileChanged = 13,    // argument: the file name; another program changed it: overwrite?
  edReloadFile = 14,     // argument: the file name; another program changed it: load again?
};

// (case, argument) -> the answer as a command code.
using TEditorDialog = uint16_t (*)(int16_t dialog, void* info);

uint16_t DefaultEditorDialog(int16_t dialog, void* info);
extern TEditorDialog EditorDialog;
