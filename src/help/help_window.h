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
  void ChangeBounds(const TRect& bounds) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  void Zoom() override;

  THelpViewer* Viewer = nullptr;
  // The view whose area, in the owner's coordinates, the window keeps to
  // from top to bottom when zoomed, sized or dragged: the desktop, so that
  // the menu line and the status line with the help keys stay in sight.
  // None: the owner's whole area.
  const TView* Room = nullptr;
};
