/*
 * Ties a name field, a file list and an information pane to one shared pair, Directory and
 * WildCard, and decides when a typed name may close the dialog. Buttons and double clicks end in
 * EndModal, and the closing command then has to pass Valid. There TakeName lets InterpretFileInput
 * sort the text: a file is accepted, while a directory or wildcard is listed through ChangeList
 * and the dialog stays open. SetData uses the same interpretation but without messages.
 */
#include "platform/ui/file_dialog.h"

#include "platform/dos/directory_service.h"
#include "platform/dos/file_names.h"
#include "platform/term/cp437.h"
#include "platform/ui/button.h"
#include "platform/ui/file_dialog_path.h"
#include "platform/ui/file_dialog_views.h"
#include "platform/ui/file_list.h"
#include "platform/ui/history.h"
#include "platform/ui/hot_keys.h"
#include "platform/ui/label.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/std_dialog_commands.h"

namespace {

struct TButtonSpec {
  // The option bit that asks for this button; 0 means it is added whatever the options say.
  uint16_t Option;
  const char* Title;  // UTF-8
  uint16_t Command;
};

constexpr TButtonSpec kButtons[] = {
    {fdOpenButton, "Ö~f~fnen", cmFileOpen},   {fdOKButton, "O~K~", cmFileOpen},
    {fdReplaceButton, "~E~rsetzen", cmFileReplace}, {fdClearButton, "~L~öschen", cmFileClear},
    {0, "Abbruch", cmCancel},                 {fdHelpButton, "~H~ilfe", cmHelp},
};

}  // namespace

TFileDialog::TFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName,
                         uint16_t options, uint8_t histId)
    : TDialog(TRect(15, 1, 64, 20), title) {
  Options |= ofCentered;
  // The field gets the address of WildCard, which is still empty here; the value set below and
  // later changes reach it through that pointer.
  FileName = new TFileInputLine(TRect(3, 3, 31, 4), kFileDialogNameLength, &WildCard);
  Insert(FileName);
  Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, FileName));
  History = new THistory(TRect(31, 3, 34, 4), FileName, histId);
  Insert(History);

  auto* bar = new TScrollBar(TRect(3, 14, 34, 15));
  Insert(bar);
  FileList = new TFileList(TRect(3, 6, 34, 14), bar);
  Insert(FileList);
  Insert(new TLabel(TRect(2, 5, 11, 6), ToCp437("Da~t~eien"), FileList));

  TRect r(35, 3, 46, 5);
  bool first = true;
  for (const TButtonSpec& spec : kButtons) {
    if (spec.Option != 0 && !(options & spec.Option)) continue;
    // Only the first button added can be the default, and only if it opens: with fdReplaceButton
    // alone there is no default button.
    bool isDefault = first && spec.Command == cmFileOpen;
    Insert(new TButton(r, ToCp437(spec.Title), spec.Command, isDefault ? bfDefault : bfNormal));
    first = false;
    r.Move(0, 3);
  }
  InfoPane_ = new TFileInfoPane(TRect(1, 16, 48, 18), &Directory, &WildCard);
  Insert(InfoPane_);

  Directory = DirectoryService().CurrentDirectory();
  WildCard = "*.*";
  std::string wild(wildCard);
  TFileDialogTarget target = InterpretFileInput(wild, Directory, "*.*", DirectoryService());
  // An argument naming a single file becomes the wildcard itself, without its directory. The "*.*"
  // passed above adds no extension to it.
  if (target.Kind == TFileDialogTarget::TKind::File) target.Wildcard = SplitPath(target.FileName).Name;
  Directory = target.Dir;
  WildCard = target.Wildcard;
  // If the starting directory cannot be read, the current one is listed with the same wildcard.
  // With fdNoLoadDir no reading happens here.
  if (!(options & fdNoLoadDir) && FileList->ReadDirectory(Directory, WildCard) != 0) {
    Directory = DirectoryService().CurrentDirectory();
    FileList->ReadDirectory(Directory, WildCard);
  }
  FileName->SetName(WildCard);
  FileName->Select();
}

bool TFileDialog::ChangeList(const std::string& dir, const std::string& wildcard, bool complain) {
  // The names change only after the list was read, so after a failure Directory and WildCard still
  // describe what the list shows.
  if (FileList->ReadDirectory(dir, wildcard) != 0) {
    if (complain) MessageBox(ToCp437("Ungültiges Verzeichnis."), mfError | mfOKButton);
    return false;
  }
  Directory = dir;
  WildCard = wildcard;
  // The list told the pane of its new entry before the names changed.
  InfoPane_->DrawView();
  return true;
}

bool TFileDialog::TakeName(std::string_view name, bool complain) {
  TFileDialogTarget target = InterpretFileInput(name, Directory, WildCard, DirectoryService());
  if (target.Kind != TFileDialogTarget::TKind::File) {
    if (ChangeList(target.Dir, target.Wildcard, complain)) FileName->SetName(WildCard);
    FileName->Select();
    return false;
  }
  // The file itself need not exist, only its directory, so a new name can be entered. The length
  // limit applies to the full path, as that is what goes into the field.
  if (!DirectoryService().IsDirectory(target.Dir) ||
      static_cast<int>(target.FileName.size()) > kFileDialogNameLength) {
    if (complain) MessageBox(ToCp437("Ungültiger Dateiname."), mfError | mfOKButton);
    FileName->Select();
    return false;
  }
  FileName->SetName(target.FileName);
  return true;
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What == evCommand) {
    switch (event.Message.Command) {
      case cmFileOpen:
      case cmFileReplace:
      case cmFileClear:
        EndModal(event.Message.Command);
        ClearEvent(event);
        break;
    }
  } else if (event.What == evBroadcast && event.Message.Command == cmFileDoubleClicked) {
    // A double click ends the dialog as the open command does, so the name goes through the same
    // checks in Valid.
    EndModal(cmFileOpen);
    ClearEvent(event);
  }
}

bool TFileDialog::Valid(uint16_t command) {
  // These two skip the name checks, so cancelling never complains about half-typed text or lists
  // another directory.
  if (command == cmValid || command == cmCancel) return TDialog::Valid(command);
  if (!TDialog::Valid(command)) return false;
  if (command == cmFileClear) {
    // With the field empty GetFileName returns an empty string, which GetData then stores in the
    // record.
    FileName->SetText("");
    return true;
  }
  // False also covers a directory or wildcard that was listed successfully: the dialog then goes
  // on with the new list.
  if (!TakeName(FileName->Name(), true)) return false;
  // TakeName has put the full path into the field, so the history gets that and not the text as
  // typed.
  History->RecordHistory(FileName->Data);
  return true;
}

std::string TFileDialog::GetFileName() const {
  std::string name = FileName->Name();
  if (name.empty()) return {};
  return ExpandPath(name, Directory);
}

size_t TFileDialog::DataSize() { return sizeof(TFileDialogRec); }

void TFileDialog::GetData(void* rec) { static_cast<TFileDialogRec*>(rec)->Set(GetFileName()); }

void TFileDialog::SetData(const void* rec) {
  std::string name = static_cast<const TFileDialogRec*>(rec)->Get();
  if (name.empty()) return;
  // Set before the directory is tried, so the given name stays in the field when the listing
  // fails.
  FileName->SetName(name);
  TFileDialogTarget target = InterpretFileInput(name, Directory, WildCard, DirectoryService());
  if (target.Kind == TFileDialogTarget::TKind::File) {
    // A file: show its directory with the wildcard, keep its name.
    ChangeList(target.Dir, WildCard, false);
  } else if (ChangeList(target.Dir, target.Wildcard, false)) {
    FileName->SetName(WildCard);
  }
  FileName->Select();
}
