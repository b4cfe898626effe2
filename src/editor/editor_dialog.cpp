/*
 * Starts the hook non-null, so it can be called before set-up.
 */
#include "editor/editor_dialog.h"

#include "editor/editor_commands.h"

uint16_t DefaultEditorDialog(int16_t, void*) { return cmCancel; }

TEditorDialog EditorDialog = DefaultEditorDialog;
