#pragma once
// The status box shown while a file goes to the printer. It is not modal
// and never takes the focus; the command that shows it keeps running and
// removes it before it returns. At most one exists.
#include <string_view>

class TDialog;

// Shows the box with text, or gives the box that is shown the new text.
void ShowBusyBox(std::string_view text);
// Removes the box, if one is shown.
void HideBusyBox();
// The box shown now, nullptr when there is none.
TDialog* BusyBox();
