/*
 * Ties an editor's text to a file on disk through loading, saving, closing and regained focus.
 * DiskIdentity_ is the shared reference point: loads and saves are handed it, and it is compared
 * with the disk before an overwrite and when the editor becomes active again. The lock follows
 * FileName, so a rename has to release the old name before claiming the new one.
 */
#include "editor/file_editor.h"

#include <algorithm>

#include "editor/editor_commands.h"
#include "editor/editor_dialog.h"
#include "editor/search_options.h"
#include "editor/source_file.h"
#include "editor/syntax_colors.h"
#include "platform/dos/directory_service.h"
#include "platform/dos/edit_lock.h"
#include "platform/dos/file_names.h"
#include "platform/ui/group.h"

// A name that cannot be resolved on disk keeps its expanded form, so a file yet to be created
// still gets a full path.
std::string FullPath(std::string_view name) {
  std::string full = ExpandPath(name, DirectoryService().CurrentDirectory());
  std::string onDisk = ResolveFileName(full);
  return onDisk.empty() ? full : onDisk;
}

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* horzScrollBar,
                         TScrollBar* vertScrollBar, TIndicatorLink* indicator,
                         std::string_view fileName)
    : TEditor(bounds, horzScrollBar, vertScrollBar, indicator, MakeGrowingStorage()) {
  RegisterRescueText(this, &RescueSource, &FileName);
  if (fileName.empty()) return;
  FileName = FullPath(fileName);
  AsmSource = IsAsmSourceName(FileName);
  // Loading is skipped when the base class already left the editor invalid, and a file that failed
  // to load is never claimed.
  if (EditorValid) SetEditorValid(LoadFile());
  if (EditorValid) ClaimFile();
}

TFileEditor::~TFileEditor() {
  ReleaseFile();
  UnregisterRescueText(this);
}

// The holder is looked up before the lock is tried, and OwnsLock_ records whether this editor got
// it. ReleaseFile relies on that flag to leave another process's lock alone.
void TFileEditor::ClaimFile() {
  LockHolder_ = EditLockHolder(FileName);
  OwnsLock_ = LockHolder_ == 0 && TakeEditLock(FileName);
}

void TFileEditor::ReleaseFile() {
  if (OwnsLock_) ReleaseEditLock(FileName);
  OwnsLock_ = false;
}

// Describes the text as the two runs around the gap. With Caret 100, GapLen 50 and TextLen 300,
// the first run is 100 bytes and the second is 200 bytes starting at offset 150.
bool TFileEditor::RescueSource(const void* owner, TRescueText& text) {
  const auto* editor = static_cast<const TFileEditor*>(owner);
  if (!editor->Modified || !editor->Buffer) return false;
  // A crash can come in the middle of a change: stay inside the buffer
  // whatever the fields say.
  size_t capacity = editor->Capacity;
  size_t caret = std::min<size_t>(editor->Caret, capacity);
  size_t afterGap = std::min<size_t>(caret + editor->GapLen, capacity);
  text.First = editor->Buffer;
  text.FirstLength = caret;
  text.Second = editor->Buffer + afterGap;
  // The inner minimum keeps the unsigned subtraction from wrapping when the caret lies beyond
  // TextLen.
  text.SecondLength = std::min<size_t>(editor->TextLen - std::min<size_t>(caret, editor->TextLen), capacity - afterGap);
  text.LfOnly = editor->LfLineEnds;
  return true;
}

bool TFileEditor::LoadFile() {
  switch (LoadSourceText(*this, FileName, LfLineEnds, &DiskIdentity_)) {
    case TLoadResult::Loaded: return true;
    case TLoadResult::ReadError: EditorDialog(edReadError, &FileName); break;
    case TLoadResult::TooLong: EditorDialog(edBufferFull, nullptr); break;
    case TLoadResult::Binary: EditorDialog(edBinaryFile, &FileName); break;
  }
  return false;
}

bool TFileEditor::SaveFile() {
  // Overwriting loses what another program wrote since: the user decides,
  // and No is the default.
  if (!(FileIdentityOf(FileName) == DiskIdentity_) && EditorDialog(edFileChanged, &FileName) != cmYes)
    return false;
  bool backup = (EditorOptions & eoBackupFiles) != 0;
  // The identity is passed along so that it can describe the file just written; otherwise the next
  // save would take this one for another program's change.
  switch (SaveSourceText(*this, FileName, LfLineEnds, backup, &DiskIdentity_)) {
    case TSaveResult::Saved:
      // A new inode: the lock must name the file as it is now.
      if (OwnsLock_) RenewEditLock(FileName);
      SetModified(false);
      Update(ufStatus);
      return true;
    case TSaveResult::CreateError: EditorDialog(edCreateError, &FileName); break;
    case TSaveResult::WriteError: EditorDialog(edWriteError, &FileName); break;
  }
  return false;
}

bool TFileEditor::SaveAs() {
  std::string name = FileName;
  if (EditorDialog(edSaveAs, &name) == cmCancel) return false;
  // Must come before FileName changes, since the lock is released by name. It also clears
  // OwnsLock_, so SaveFile below renews nothing and ClaimFile takes the lock for the new name.
  ReleaseFile();
  FileName = FullPath(name);
  // The user chose this name, whatever is there now.
  DiskIdentity_ = FileIdentityOf(FileName);
  Message(Owner, evBroadcast, cmUpdateTitle, nullptr);
  bool saved = SaveFile();
  // The clipboard can be written to a file but keeps no name.
  if (IsClipboard()) FileName.clear();
  else ClaimFile();
  AsmSource = IsAsmSourceName(FileName);
  DrawView();
  return saved;
}

bool TFileEditor::Save() { return FileName.empty() ? SaveAs() : SaveFile(); }

bool TFileEditor::Valid(uint16_t command) {
  if (command == cmValid) return EditorValid;
  if (!Modified) return true;
  uint16_t answer = FileName.empty() ? EditorDialog(edSaveUntitled, nullptr)
                                     : EditorDialog(edSaveModified, &FileName);
  switch (answer) {
    case cmYes: return Save();
    // Clearing the flag means a further Valid call does not ask again.
    case cmNo: SetModified(false); return true;
    case cmCancel: return false;
    default: return true;
  }
}

void TFileEditor::UpdateCommands() {
  TEditor::UpdateCommands();
  SetCommandState(cmSave, true);
  SetCommandState(cmSaveAs, true);
}

void TFileEditor::CheckDiskChange() {
  if (FileName.empty() || Modified) return;
  TFileIdentity now = FileIdentityOf(FileName);
  // A file that has vanished is not offered, and the old identity stays, so a later save still
  // notices the difference.
  if (now == DiskIdentity_ || !now.Exists) return;
  // Stored before the question, so that answering No does not bring it up again at the next focus
  // change.
  DiskIdentity_ = now;
  if (EditorDialog(edReloadFile, &FileName) == cmYes) LoadFile();
}

void TFileEditor::SetState(uint16_t aState, bool enable) {
  TEditor::SetState(aState, enable);
  // Looked at once the window is in front, not in the middle of the
  // focus change.
  if ((aState & sfActive) && enable && !FileName.empty()) {
    TEvent check;
    check.What = evCommand;
    check.Message.Command = cmFocusRegained;
    // Queued rather than acted on here; HandleEvent receives the command later and calls
    // CheckDiskChange.
    PutEvent(check);
  }
}

void TFileEditor::HandleEvent(TEvent& event) {
  // The base class goes first, and only an event that is still a command afterwards is looked at
  // here. Commands not listed return uncleared, leaving them for other handlers.
  TEditor::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmSave: Save(); break;
    case cmSaveAs: SaveAs(); break;
    case cmFocusRegained: CheckDiskChange(); break;
    default: return;
  }
  ClearEvent(event);
}
