/*
 * Builds a dialog from a message and option bits, runs it modally and returns the command that
 * ended it. MessageBox only works out a centred rectangle for MessageBoxRect, which adds the text
 * and buttons and destroys the dialog after use.
 */
#include "platform/ui/message_box.h"

#include <string>
#include <vector>

#include "platform/term/cp437.h"
#include "platform/ui/button.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/program.h"
#include "platform/ui/static_text.h"

namespace {

constexpr int kBoxWidth = 40, kBoxHeight = 9;
constexpr int kButtonWidth = 10, kButtonGap = 2;

std::string Title(uint16_t options) {
  // The kind is a number from 0 to 3, not separate flags: mfConfirmation is 3, which has the bits
  // of both mfError and mfInformation.
  switch (options & 0x03) {
    case mfError: return ToCp437("Fehler");
    case mfInformation: return ToCp437("Information");
    case mfConfirmation: return ToCp437("Bestätigung");
    default: return ToCp437("Warnung");
  }
}

}  // namespace

uint16_t MessageBoxRect(const TRect& bounds, std::string_view msg, uint16_t options) {
  struct TChoice {
    uint16_t Flag;
    const char* Title;
    uint16_t Command;
  };
  static const TChoice kChoices[] = {
      {mfYesButton, "~J~a", cmYes},
      {mfNoButton, "~N~ein", cmNo},
      {mfOKButton, "O~K~", cmOK},
      {mfCancelButton, "Abbruch", cmCancel},
  };
  if (!Application) return cmCancel;

  auto* dialog = new TDialog(bounds, Title(options));
  int w = dialog->Size.x, h = dialog->Size.y;
  dialog->Insert(new TStaticText(TRect(3, 2, w - 2, h - 3), msg));

  std::vector<const TChoice*> chosen;
  // Buttons appear in table order, whatever the order of the flags.
  for (const TChoice& c : kChoices)
    if (options & c.Flag) chosen.push_back(&c);
  int n = static_cast<int>(chosen.size());
  // Three buttons in a width of 40 take 34 columns, so x starts at 3 and goes on to 15 and 27.
  int x = (w - (n * kButtonWidth + (n - 1) * kButtonGap)) / 2;
  TButton* byDefault = nullptr;
  for (int i = 0; i < n; ++i) {
    bool isDefault = (options & mfDefaultNo) ? chosen[i]->Flag == mfNoButton : i == 0;
    auto* button = new TButton(TRect(x, h - 3, x + kButtonWidth, h - 1), chosen[i]->Title, chosen[i]->Command,
                               isDefault ? bfDefault : bfNormal);
    dialog->Insert(button);
    if (isDefault) byDefault = button;
    x += kButtonWidth + kButtonGap;
  }
  dialog->SelectNext(false);
  // Must follow SelectNext, which would otherwise move the focus away from No.
  if (byDefault && (options & mfDefaultNo)) byDefault->Select();
  uint16_t result = DeskTop ? DeskTop->ExecView(dialog) : Application->ExecView(dialog);
  TView::Destroy(dialog);
  return result;
}

uint16_t MessageBox(std::string_view msg, uint16_t options) {
  TRect r(0, 0, kBoxWidth, kBoxHeight);
  if (DeskTop) r.Move((DeskTop->Size.x - kBoxWidth) / 2, (DeskTop->Size.y - kBoxHeight) / 2);
  return MessageBoxRect(r, msg, options);
}
