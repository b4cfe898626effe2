/*
 * Turns Esc and Enter into events for the controls and ends a modal run on the four closing
 * commands. TWindow handles each event first, so the dialog acts only on what is left of it. The
 * keys don't end anything themselves: they post cmCancel or cmDefault with PutEvent.
 */
#include "platform/ui/dialog.h"

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
  GrowMode = 0;
  Flags = wfMove | wfClose;
  Palette = dpGrayDialog;
}

const TPalette& TDialog::GetPalette() const {
  // Each scheme is a run of 32 consecutive palette indexes, 32 to 63 here, built once on the first
  // call.
  static const TPalette gray = [] {
    std::string p;
    for (int i = 32; i <= 63; ++i) p += static_cast<char>(i);
    return TPalette(p);
  }();
  static const TPalette blue = [] {
    std::string p;
    for (int i = 64; i <= 95; ++i) p += static_cast<char>(i);
    return TPalette(p);
  }();
  static const TPalette cyan = [] {
    std::string p;
    for (int i = 96; i <= 127; ++i) p += static_cast<char>(i);
    return TPalette(p);
  }();
  switch (Palette) {
    case dpBlueDialog: return blue;
    case dpCyanDialog: return cyan;
    default: return gray;
  }
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  switch (event.What) {
    case evKeyDown:
      if (event.KeyDown.KeyCode == kbEsc) {
        TEvent e;
        e.What = evCommand;
        e.Message.Command = cmCancel;
        PutEvent(e);
        ClearEvent(event);
      } else if (event.KeyDown.KeyCode == kbEnter) {
        TEvent e;
        e.What = evBroadcast;
        e.Message.Command = cmDefault;
        PutEvent(e);
        ClearEvent(event);
      }
      break;
    case evCommand:
      switch (event.Message.Command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          // Outside a modal run the command is left uncleared for others to handle.
          if (State & sfModal) {
            EndModal(event.Message.Command);
            ClearEvent(event);
          }
          break;
      }
      break;
  }
}

bool TDialog::Valid(uint16_t command) {
  // Cancelling skips TGroup::Valid, so a refusal from there can't hold the dialog open.
  if (command == cmCancel) return true;
  return TGroup::Valid(command);
}
