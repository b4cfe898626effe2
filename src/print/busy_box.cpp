#include "print/busy_box.h"

#include "platform/term/cp437.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/program.h"
#include "platform/ui/static_text.h"

namespace {

TDialog* gBox = nullptr;
TStaticText* gText = nullptr;

}  // namespace

void ShowBusyBox(std::string_view text) {
  if (!gBox) {
    gBox = new TDialog(TRect(15, 5, 65, 14), ToCp437("Es wird gedruckt (bitte warten)"));
    gBox->Options &= ~ofSelectable;
    gText = new TStaticText(TRect(3, 3, 47, 8), text);
    gBox->Insert(gText);
    DeskTop->Insert(gBox);
  } else {
    gText->Text = text;
    gBox->DrawView();
  }
  // No events are read while the printing runs: the screen must show the
  // box now.
  Application->FlushScreen();
}

void HideBusyBox() {
  if (!gBox) return;
  TView::Destroy(gBox);
  gBox = nullptr;
  gText = nullptr;
}

TDialog* BusyBox() { return gBox; }
