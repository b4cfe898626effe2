/*
 * Runs a dialog that picks a directory by name or from a tree and makes it the process's current
 * one. ShowDirectory keeps the two controls in step: it loads the tree, then copies the tree's
 * directory into the name field. Browsing changes only what is shown; the process moves in Valid,
 * when the dialog is asked to accept cmOK.
 */
#include "platform/ui/chdir_dialog.h"

#include "platform/dos/directory_service.h"
#include "platform/term/cp437.h"
#include "platform/ui/button.h"
#include "platform/ui/dir_list_box.h"
#include "platform/ui/history.h"
#include "platform/ui/name_input_line.h"
#include "platform/ui/label.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/std_dialog_commands.h"

namespace {

// The process's directory as the field shows it: no trailing "/" but "/".
std::string CurrentDir() {
  std::string dir = DirectoryService().CurrentDirectory();
  // "/home/" becomes "/home"; the size test keeps "/" from becoming empty.
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

TChDirDialog::TChDirDialog(uint16_t options, uint8_t histId)
    : TDialog(TRect(16, 2, 64, 20), ToCp437("Verzeichnis wechseln")) {
  Options |= ofCentered;
  DirInput = new TNameInputLine(TRect(3, 3, 30, 4), 255);
  Insert(DirInput);
  Insert(new TLabel(TRect(2, 2, 20, 3), ToCp437("Verzeichnis~n~ame"), DirInput));
  Insert(new THistory(TRect(30, 3, 33, 4), DirInput, histId));

  auto* bar = new TScrollBar(TRect(32, 6, 33, 16));
  Insert(bar);
  DirList = new TDirListBox(TRect(3, 6, 32, 16), bar);
  Insert(DirList);
  Insert(new TLabel(TRect(2, 5, 20, 6), ToCp437("Verzeichnis~b~aum"), DirList));

  Insert(new TButton(TRect(35, 6, 45, 8), "O~K~", cmOK, bfDefault));
  Insert(new TButton(TRect(35, 9, 45, 11), ToCp437("~W~echseln"), cmDirChange, bfNormal));
  Insert(new TButton(TRect(35, 12, 45, 14), ToCp437("~Z~urück"), cmDirRevert, bfNormal));
  if (options & cdHelpButton) Insert(new TButton(TRect(35, 15, 45, 17), ToCp437("~H~ilfe"), cmHelp, bfNormal));

  // Needs DirInput and DirList, so it comes after both are created.
  ShowDirectory(CurrentDir());
  DirInput->Select();
}

// When the tree refuses dir, the name field keeps its text. On success it gets DirList->Dir(), the
// tree's own form of the path, rather than dir.
void TChDirDialog::ShowDirectory(const std::string& dir) {
  if (DirList->NewDirectory(dir) != 0) {
    MessageBox(ToCp437("Ungültiges Verzeichnis."), mfError | mfOKButton);
    return;
  }
  DirInput->SetName(DirList->Dir());
}

void TChDirDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmDirChange:
      ShowDirectory(DirList->DirAt(DirList->Focused));
      DirList->Select();
      ClearEvent(event);
      break;
    // Asks the process again instead of remembering a start directory, which works because
    // browsing never changes it.
    case cmDirRevert:
      ShowDirectory(CurrentDir());
      DirList->Select();
      ClearEvent(event);
      break;
  }
}

bool TChDirDialog::Valid(uint16_t command) {
  if (command != cmOK) return TDialog::Valid(command);
  // OK takes the typed name, not the line focused in the tree, and resolves a relative one against
  // the process's directory. A failed change returns false, which refuses cmOK, and selects the
  // field for correction.
  std::string dir = ExpandPath(DirInput->Name(), DirectoryService().CurrentDirectory());
  if (DirectoryService().ChangeDirectory(dir) != 0) {
    MessageBox(ToCp437("Ungültiges Verzeichnis."), mfError | mfOKButton);
    DirInput->Select();
    return false;
  }
  return TDialog::Valid(command);
}
