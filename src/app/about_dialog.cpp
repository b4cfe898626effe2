/*
 * Shows the program's information in two forms, a dialog run at start and a message box on
 * request. Both take their text through one helper that turns UTF-8 into code page 437 and centres
 * it line by line.
 */
#include "app/about_dialog.h"

#include <string>

#include "platform/term/cp437.h"
#include "platform/ui/button.h"
#include "platform/ui/message_box.h"
#include "platform/ui/static_text.h"

namespace {

// Converted before it is centred: an umlaut is two bytes in UTF-8 but one in code page 437.
std::string CentredText(std::string_view utf8) { return Centred(ToCp437(utf8)); }

}  // namespace

TAboutDialog::TAboutDialog() : TDialog(TRect(11, 4, 70, 19), "INFO") {
  Flags &= ~(wfMove | wfClose);
  // The notice and the terms of use.
  Insert(new TStaticText(TRect(3, 2, 58, 7),
                         CentredText("VARNO - die einfache Oberfläche für Turbo Assembler") + "\r\r" +
                             CentredText("Freie Benutzung und Weitergabe sind erlaubt.") + "\r" +
                             CentredText("Benutzung auf eigene Gefahr, ohne jede Gewähr.")));
  // An empty line, then the author and the postal address.
  Insert(new TStaticText(TRect(3, 8, 58, 11), "\r" + CentredText("VARNO-Team, Postfach 1080, 99999 Musterstadt")));
  Insert(new TButton(TRect(24, 12, 34, 14), "O~K~", cmOK, bfDefault));
  // Comes after the inserts, because only views already inserted can be selected.
  SelectNext(false);
}

void ShowInfo() {
  std::string text = CentredText("") + "\r" + CentredText("Einfache TASM-OBERFLÄCHE") + "\r" + CentredText("Version 1.0") +
                     "\r" + CentredText("VARNO-Team") + "\r\r";
  MessageBox(text, mfInformation | mfOKButton);
}
