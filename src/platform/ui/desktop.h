#pragma once
// TDeskTop: the group of windows between the menu bar and the status line,
// over a background. It cycles through its windows and tiles or cascades
// those with ofTileable.
#include "platform/ui/background.h"
#include "platform/ui/group.h"
#include "platform/ui/window.h"

// Tiling and cascading give no window less than this.
constexpr TPoint kMinTileSize = kMinWinSize;

class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);

  static TBackground* InitBackground(const TRect& bounds);

  // Side by side in a grid, front window top left; false (nothing moved)
  // when the area is too small for them.
  bool Tile(const TRect& area);
  // Overlapping, each one row and column further in, front window last.
  bool Cascade(const TRect& area);

  void HandleEvent(TEvent& event) override;

  TBackground* Background = nullptr;
};
