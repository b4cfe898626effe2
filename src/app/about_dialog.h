#pragma once
// The information shown at every start (TAboutDialog, before the first
// window) and by "Über" in the system menu (ShowInfo).
#include "platform/ui/dialog.h"

// A plain dialog titled "INFO" that can be neither moved nor closed from
// its frame; OK, Enter or Esc end it.
class TAboutDialog : public TDialog {
 public:
  TAboutDialog();
};

// The information message box with OK.
void ShowInfo();
