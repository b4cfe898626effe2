#pragma once
// "Stapel": the words of the stack from SS:SP upwards, SS:SP marked (and
// where BP points); words the last step wrote in the highlight colour.
// Up and Down show the words below and above, Home goes back to SS:SP.
#include <cstdint>

#include "debugger/debug_window.h"
#include "debugger/debugger_commands.h"

class TStackView : public TView {
 public:
  static constexpr const char* kTitle = "Stapel";
  static constexpr uint16_t kHelpCtx = hcDebugStack;

  TStackView(const TRect& bounds, TDebugger& debugger);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Back to SS:SP when SP has moved since.
  void Refresh();

  uint16_t Top = 0;  // the offset of the first word shown

 private:
  TDebugger& Debugger_;
  uint16_t FollowedSp_ = 0;
  bool Followed_ = false;
};

using TStackWindow = TDebugViewWindow<TStackView>;
