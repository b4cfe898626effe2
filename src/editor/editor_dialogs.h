#pragma once
// The German face of the editor: every question and message of the editor
// dialog hook, the find, replace and go-to dialogs, and the placement of
// the replace question. The application installs the handler at start-up:
//   EditorDialog = EditorDialogHandler;
// File-name cases take a std::string* as their argument (edSaveAs writes
// the chosen name into it); edReplacePrompt takes a TPoint* with the
// caret's screen position; the dialog cases take their data records.
#include <cstdint>

#include "platform/ui/point_rect.h"

class TDialog;

uint16_t EditorDialogHandler(int16_t dialog, void* info);

TDialog* BuildFindDialog();
TDialog* BuildReplaceDialog();
TDialog* BuildGotoDialog();

// Where the replace question goes (desktop coordinates): near the top of
// the desktop, or near its bottom when it would cover the caret's row.
// desktopOrigin is the desktop's top-left corner on the screen.
TRect ReplacePromptBounds(TPoint caretOnScreen, TPoint desktopOrigin, TPoint desktopSize);
