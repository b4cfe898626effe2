#pragma once
// TDirListBox: the tree of a directory: the root, each directory on the
// way down, and the subdirectories of the directory itself. Choosing a
// line (Space, double click) asks the owner to change to it (cmDirChange).
#include <string>
#include <vector>

#include "platform/ui/list_viewer.h"

class TDirListBox : public TListViewer {
 public:
  TDirListBox(const TRect& bounds, TScrollBar* vScrollBar);

  // Shows the tree of dir (absolute) and focuses its own line. Returns 0 or
  // a DOS error code; the tree stays as it was on failure.
  int NewDirectory(const std::string& dir);

  std::string GetText(int item, int maxLen) override;
  void SelectItem(int item) override;

  // The directory a line stands for; empty out of range.
  std::string DirAt(int item) const;
  const std::string& Dir() const { return Dir_; }

  struct TLine {
    std::string Text;  // indentation, tree branch and name
    std::string Dir;   // absolute path
  };
  // The lines for dir with the given subdirectory names (sorted).
  static std::vector<TLine> BuildTree(const std::string& dir, const std::vector<std::string>& subdirs);

 private:
  std::vector<TLine> Lines_;
  std::string Dir_;
};
