#pragma once
// The input history lists of the system's dialogs, all in one place: a
// list is known by its number alone, and two dialogs given the same one
// share what the user typed.
#include <cstdint>

inline constexpr uint8_t kChangeDirHistory = 0;    // "Verzeichnis wechseln"
inline constexpr uint8_t kOpenFileHistory = 1;     // "Datei öffnen" of the File menu
inline constexpr uint8_t kSearchTextHistory = 10;  // find and replace: the text searched for
inline constexpr uint8_t kReplaceTextHistory = 11; // replace: the new text
// The file dialogs of the output viewer and of printing share one list on
// purpose: both pick a file to read, not one to edit.
inline constexpr uint8_t kReadFileHistory = 100;
inline constexpr uint8_t kSaveAsHistory = 101;     // "Speichern als"
