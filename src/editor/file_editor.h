#pragma once
// TFileEditor: an editor bound to a disk file. It loads the file when it
// is made, saves it with a ".BAK" copy of the previous version, and asks
// before a modified text is closed. It remembers the identity of the file
// it loaded or saved: saving over a file another program changed since
// asks first, and an unmodified text is offered again when its file
// changed while the user was elsewhere. A lock file tells a second process
// that opens the same file who has it.
#include <string>
#include <string_view>

#include <sys/types.h>

#include "editor/editor.h"
#include "platform/dos/file_identity.h"
#include "platform/dos/text_rescue.h"

// Absolute, and spelt as on disk when only the case differs: the name an
// editor keeps of its file.
std::string FullPath(std::string_view name);

class TFileEditor : public TEditor {
 public:
  // An empty name gives an untitled text; any other name is made a full
  // path and loaded (a name that does not exist yet gives an empty text).
  // Whether the file loaded is Valid(cmValid).
  TFileEditor(const TRect& bounds, TScrollBar* horzScrollBar, TScrollBar* vertScrollBar,
              TIndicatorLink* indicator, std::string_view fileName);
  ~TFileEditor() override;

  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  // cmValid: the file loaded. Any closing command: true unless the text
  // is modified and the user cancels the save question or the save fails.
  bool Valid(uint16_t command) override;
  void UpdateCommands() override;

  bool LoadFile();
  // SaveAs for an untitled text, SaveFile otherwise.
  bool Save();
  bool SaveAs();
  bool SaveFile();
  // An unmodified text whose file another program changed is offered to
  // be loaded again; asked once per change.
  void CheckDiskChange();
  // Another live process that had the file open when it was loaded here;
  // 0 when none.
  pid_t LockHolder() const { return LockHolder_; }

  std::string FileName;  // full path; empty when untitled and for the clipboard
  // The file had LF-only line ends; they are edited as CR LF and written
  // back as LF.
  bool LfLineEnds = false;

 private:
  // Marks FileName as open here, unless another process has it.
  void ClaimFile();
  void ReleaseFile();

  TFileIdentity DiskIdentity_;
  pid_t LockHolder_ = 0;
  bool OwnsLock_ = false;

  // The text as the emergency rescue writes it; reads memory only.
  static bool RescueSource(const void* owner, TRescueText& text);
};
