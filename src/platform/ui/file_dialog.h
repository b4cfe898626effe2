#pragma once
// TFileDialog: choosing a file. A name field with its history, the list of
// the directory (subdirectories and ".." first, then the files matching
// the wildcard), an information pane and the buttons the options ask for.
// Typing a directory or a wildcard and pressing Open shows that directory
// or wildcard; a file name ends the dialog. Its data is the chosen file's
// full path (TFileDialogRec).
#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/transfer_string.h"

class TFileInfoPane;
class TFileInputLine;
class TFileList;
class THistory;

enum : uint16_t {
  fdOKButton = 0x0001,
  fdOpenButton = 0x0002,
  fdReplaceButton = 0x0004,
  fdClearButton = 0x0008,
  fdHelpButton = 0x0010,
  fdNoLoadDir = 0x0100,  // the directory is read when the data is set
};

// Paths on POSIX outgrow the 79 characters of DOS; the record holds 255.
constexpr int kFileDialogNameLength = 255;
using TFileDialogRec = TTransferString<kFileDialogNameLength>;
static_assert(sizeof(TFileDialogRec) == 256);

class TFileDialog : public TDialog {
 public:
  // wildCard may carry a directory ("src/*.ASM"); it is read against the
  // current directory.
  TFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName, uint16_t options,
              uint8_t histId);

  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // The full path of the name in the field (empty after Clear).
  std::string GetFileName() const;

  std::string Directory;  // absolute, ending in "/"
  std::string WildCard;
  TFileInputLine* FileName = nullptr;
  TFileList* FileList = nullptr;
  THistory* History = nullptr;

 private:
  // Shows dir with wildcard; false (with a message) when it cannot be read.
  bool ChangeList(const std::string& dir, const std::string& wildcard, bool complain);
  // Acts on the name typed: lists a directory or wildcard (false), or puts
  // the full path of a file into the field (true).
  bool TakeName(std::string_view name, bool complain);

  TFileInfoPane* InfoPane_ = nullptr;
};
