/*
 * A view with one public pattern byte, and the default byte that TDeskTop::InitBackground passes
 * to it.
 */
#pragma once
// TBackground: the desktop's pattern.
#include "platform/ui/view.h"

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, uint8_t pattern);
  void Draw() override;
  const TPalette& GetPalette() const override;

  uint8_t Pattern;
};

constexpr uint8_t kDefaultBackgroundPattern = 0xB0;  // ░
