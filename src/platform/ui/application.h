#pragma once
// TApplication: the program over the started platform services (memory,
// screen, events, system-error handler, started in this order and stopped
// in reverse), with tiling and cascading of the desktop's windows.
#include "platform/ui/program.h"

class TApplication : public TServices, public TProgram {
 public:
  explicit TApplication(const TProgInit& init = DefaultInit());
  ~TApplication() override;

  void HandleEvent(TEvent& event) override;
  virtual void Tile();
  virtual void Cascade();
};
