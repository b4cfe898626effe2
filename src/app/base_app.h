#pragma once
// The first layer over the framework's application: the clock in the menu
// line, the window commands kept in step with the desktop, the menu that
// opens by itself on an empty desktop, arrow keys that move between the
// controls of a window when nobody else wants them, closing all windows,
// and the report of lack of memory.
#include "platform/ui/application.h"

class TClockView;

class TBaseApp : public TApplication {
 public:
  explicit TBaseApp(const TProgInit& init);
  ~TBaseApp() override;

  void Idle() override;
  void HandleEvent(TEvent& event) override;
  void EventError(TEvent& event) override;
  void OutOfMemory() override;
  // The clock to insert; eight cells at the right end of the top line,
  // the last column left to the menu bar.
  virtual TClockView* InitClock();

  TClockView* Clock = nullptr;

 private:
  void UpdateWindowCommands();
  void CloseAllWindows();
  void OpenMenuOnEmptyDeskTop();
};
