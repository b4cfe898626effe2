#pragma once
// THelpWindow: the window "Hilfe" around a help viewer, 80 by 20, centred,
// with both scroll bars taking their keys.
#include <cstdint>
#include <memory>

#include "help/help_file.h"
#include "platform/ui/window.h"

class THelpViewer;

class THelpWindow : public TWindow {
 public:
  THelpWindow(std::unique_ptr<THelpFile> hFile, uint16_t context);

  const TPalette& GetPalette() const override;

  THelpViewer* Viewer = nullptr;
};
