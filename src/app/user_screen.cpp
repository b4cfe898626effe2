// Alt+F5: the screen of the program run last, until a key or a click.
#include "app/ide_app.h"
#include "debugger/run_in_window.h"

void TIdeApp::CmUserScreen() {
  // While debugging: the screen of the program being debugged.
  if (Debugger && Debugger->Active()) {
    ShowProgramScreen(Debugger->Session().Machine().Screen());
    return;
  }
  if (LastProgramScreen) {
    ShowProgramScreen(*LastProgramScreen);
    return;
  }
  // Every program that had the terminal wrote on its normal screen, and a
  // DOS program run through DOSBox without a window had its output copied
  // there.
  ShowNormalScreenUntilKey();
}
