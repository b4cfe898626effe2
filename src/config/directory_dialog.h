#pragma once
// The dialog "Verzeichnis Konfiguration" for the four directories of the
// configuration. Changes last for the run; nothing is written back.
#include <string>

#include "platform/ui/transfer_string.h"

class TDialog;

#pragma pack(push, 1)
struct TDirectoryRec {
  TTransferString<79> ToolDir;
  TTransferString<79> LibDir;
  TTransferString<79> ObjDir;
  TTransferString<79> IncDir;
};
#pragma pack(pop)
static_assert(sizeof(TDirectoryRec) == 320);

// The application's four directory fields.
struct TDirectorySettings {
  std::string& ToolDir;
  std::string& LibDir;
  std::string& ObjDir;
  std::string& IncDir;
};

// The dialog, not yet executed.
TDialog* MakeDirectoryDialog();

// Runs the dialog on the four fields (each cut to 79 characters) and
// copies the record back, whichever button ended it: Cancel leaves the
// copied values. The values are taken exactly as typed.
void EditDirectories(const TDirectorySettings& dirs);
