#pragma once
// TFileList: the entries of one directory in two columns, directories
// (with "..") before the files that match the wildcard. Moving the focus
// announces the entry to the dialog (cmFileFocused), a double click or
// Space chooses it (cmFileDoubleClicked). Typing letters jumps to the first
// entry that begins with them.
#include <string>
#include <vector>

#include "platform/dos/directory_service.h"
#include "platform/ui/list_viewer.h"

class TFileList : public TListViewer {
 public:
  TFileList(const TRect& bounds, TScrollBar* hScrollBar);

  // Lists dir (absolute, ending in "/") with wildcard. Returns 0 or a DOS
  // error code; on failure the list keeps what it showed.
  int ReadDirectory(const std::string& dir, const std::string& wildcard);

  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  void SelectItem(int item) override;
  void HandleEvent(TEvent& event) override;

  const TDirEntry* Entry(int item) const;
  const std::string& Dir() const { return Dir_; }

 private:
  std::vector<TDirEntry> Entries_;
  std::string Dir_;
  std::string Typed_;  // letters typed since the focus last moved otherwise
};

// The entries of dir for a file list: ".." unless dir is the root, the
// subdirectories and the files matching wildcard, sorted. 0 or a DOS code.
int ListDirectory(TDirectoryService& service, const std::string& dir, const std::string& wildcard,
                  std::vector<TDirEntry>& entries);
