/*
 * Builds the parts that option dialogs share and turns the words their control groups store into
 * switch text, appended to the caller's string so that the order of the calls is the order of the
 * switches.
 */
#include "toolchain/options_dialog.h"

#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/label.h"

TDialog* NewOptionsDialog(std::string_view title) {
  auto* d = new TDialog(TRect(0, 0, 75, 22), title);
  d->Options |= ofCenterX | ofCenterY;
  return d;
}

void InsertLabelled(TDialog* d, TView* control, const TRect& labelBounds, std::string_view label) {
  d->Insert(control);
  d->Insert(new TLabel(labelBounds, label, control));
}

void InsertOkCancel(TDialog* d) {
  d->Insert(new TButton(TRect(4, 19, 14, 21), "O~k~", cmOK, bfDefault));
  d->Insert(new TButton(TRect(16, 19, 26, 21), "ABBRUCH", cmCancel, bfNormal));
}

void AppendChoice(std::string& out, uint16_t value, std::initializer_list<std::string_view> pieces,
                  bool otherIsLast) {
  if (value < pieces.size())
    out += pieces.begin()[value];
  else if (otherIsLast)
    out += pieces.begin()[pieces.size() - 1];
}

// The mask moves up one bit per piece, so value 5 with three pieces appends the first and the
// third; bits beyond the list add nothing.
void AppendBits(std::string& out, uint16_t value, std::initializer_list<std::string_view> pieces) {
  uint16_t bit = 1;
  for (std::string_view piece : pieces) {
    if (value & bit) out += piece;
    bit = static_cast<uint16_t>(bit << 1);
  }
}
