/*
 * Keeps one status box on the desktop through two pointers that are set and cleared together. The
 * first call builds the box, later ones replace its text, and hiding destroys it so that the next
 * call builds a new one.
 */
#include "print/busy_box.h"

#include "platform/term/cp437.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/program.h"
#include "platform/ui/static_text.h"

namespace {

TDialog* g_box = nullptr;
TStaticText* g_text = nullptr;

}  // namespace

void ShowBusyBox(std::string_view text) {
  if (!g_box) {
    g_box = new TDialog(TRect(15, 5, 65, 14), ToCp437("Es wird gedruckt (bitte warten)"));
    g_box->Options &= ~ofSelectable;
    g_text = new TStaticText(TRect(3, 3, 47, 8), text);
    g_box->Insert(g_text);
    DeskTop->Insert(g_box);
  } else {
    g_text->Text = text;
    g_box->DrawView();
  }
  // No events are read while the printing runs: the screen must show the
  // box now.
  Application->FlushScreen();
}

void HideBusyBox() {
  if (!g_box) return;
  TView::Destroy(g_box);
  g_box = nullptr;
  // Cleared along with g_box, whose null value makes the next ShowBusyBox create both again.
  g_text = nullptr;
}

TDialog* BusyBox() { return g_box; }
