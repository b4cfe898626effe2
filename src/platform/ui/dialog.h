#pragma once
// TDialog: a window for controls, gray by default, moved and closed but not
// sized. Esc gives cmCancel, Enter the default button; run modally, the
// commands cmOK, cmCancel, cmYes and cmNo end it.
#include "platform/ui/window.h"

enum : uint8_t {
  dpBlueDialog = 0,
  dpCyanDialog = 1,
  dpGrayDialog = 2,
};

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);

  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  bool Valid(uint16_t command) override;
};
