#pragma once
// TChDirDialog: changing the current directory. A name field with its
// history, the directory tree, and the buttons OK, Change (to the line
// focused in the tree) and Revert (back to where the process stands). With
// OK the process changes to the directory in the name field.
#include <cstdint>

#include "platform/ui/dialog.h"

class TNameInputLine;
class TDirListBox;

enum : uint16_t {
  cdNormal = 0x0000,
  cdHelpButton = 0x0004,
};

class TChDirDialog : public TDialog {
 public:
  TChDirDialog(uint16_t options, uint8_t histId);

  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  // It carries no data record.
  size_t DataSize() override { return 0; }
  void GetData(void*) override {}
  void SetData(const void*) override {}

  TNameInputLine* DirInput = nullptr;
  TDirListBox* DirList = nullptr;

 private:
  void ShowDirectory(const std::string& dir);
};
