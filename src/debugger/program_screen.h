#pragma once
// The program's screen on VARNO's whole screen: the text screen of the
// machine (80 or 40 columns by 25 rows) centred on a larger terminal, with
// the program's cursor. While the machine runs, the view gives it its
// slices from the event loop's idle time and every key to the program as
// its BIOS code; Ctrl+\ ends the program. When the program has ended, the
// bottom line says how, and a key (or a click) ends the view. Without a
// machine it shows a screen kept from a run until a key.
#include <cstdint>
#include <string>

#include "machine/text_video.h"
#include "platform/ui/program.h"
#include "platform/ui/view.h"

class TMachine;

// How the machine's program ended: "Programm beendet mit Exitcode 0".
std::string ProgramEndText(const TMachine& machine);

// The view's help context: the status line takes no key from it.
inline constexpr uint16_t hcProgramScreen = 4219;

class TProgramScreen : public TView, public TIdleTask {
 public:
  TProgramScreen(const TRect& bounds, TMachine& machine);
  TProgramScreen(const TRect& bounds, const TTextScreen& screen);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;
  int RunSlice() override;

  // The program's screen as last shown.
  const TTextScreen& Shown() const { return Shown_; }

 protected:
  // Draws screen unless it is the one shown.
  void Show(const TTextScreen& screen);

 private:
  bool Ended() const;
  TMachine* Machine_ = nullptr;
  TTextScreen Shown_;
  std::string BottomLine_;
  uint16_t EndState_ = 0;
};
