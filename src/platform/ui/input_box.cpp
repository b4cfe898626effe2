/*
 * Builds a modal dialog and passes the text in and out through a byte record. The record has the
 * layout TInputLine reads and writes: a length byte, then room for limit characters. After
 * ExecuteDialog only the record is read, not the dialog or its views.
 */
#include "platform/ui/input_box.h"

#include <algorithm>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/hot_keys.h"
#include "platform/ui/input_line.h"
#include "platform/ui/label.h"
#include "platform/ui/program.h"

namespace {

constexpr int kBoxWidth = 60, kBoxHeight = 8;

}  // namespace

uint16_t InputBox(std::string_view title, std::string_view label, std::string& s, int limit) {
  TRect r(0, 0, kBoxWidth, kBoxHeight);
  // A desktop of 80 by 23 moves the box by 10 and 7; with no desktop it stays at the top left.
  if (DeskTop) r.Move((DeskTop->Size.x - kBoxWidth) / 2, (DeskTop->Size.y - kBoxHeight) / 2);
  return InputBoxRect(r, title, label, s, limit);
}

uint16_t InputBoxRect(const TRect& bounds, std::string_view title, std::string_view label, std::string& s,
                      int limit) {
  if (!Application) return cmCancel;
  // The upper bound keeps the length within the record's single length byte.
  limit = std::clamp(limit, 1, 255);
  auto* dialog = new TDialog(bounds, title);
  int w = bounds.Width();
  int labelWidth = CStrLen(label);
  // A label 5 cells long in a box 60 wide puts the line in columns 9 to 56.
  auto* line = new TInputLine(TRect(4 + labelWidth, 2, w - 3, 3), limit);
  dialog->Insert(line);
  dialog->Insert(new TLabel(TRect(2, 2, 3 + labelWidth, 3), label, line));
  TRect button(w - 24, bounds.Height() - 3, w - 14, bounds.Height() - 1);
  dialog->Insert(new TButton(button, "O~K~", cmOK, bfDefault));
  button.Move(12, 0);
  dialog->Insert(new TButton(button, "Abbruch", cmCancel, bfNormal));
  line->Select();

  std::vector<uint8_t> record(line->DataSize());
  // A longer s is cut to limit here, so the copy below stays inside the record.
  record[0] = static_cast<uint8_t>(std::min<size_t>(s.size(), limit));
  std::copy_n(s.begin(), record[0], record.begin() + 1);
  uint16_t result = Application->ExecuteDialog(dialog, record.data());
  if (result == cmOK) s.assign(reinterpret_cast<const char*>(record.data() + 1), record[0]);
  return result;
}
