/*
 * Shows a directory as a tree of text lines, each paired with its absolute path. NewDirectory
 * reads and filters the entries, BuildTree makes the lines from them, and GetText and DirAt then
 * answer from the stored lines. Choosing a line only sends cmDirChange to the owner; the list does
 * not change directory by itself.
 */
#include "platform/ui/dir_list_box.h"

#include <algorithm>

#include "platform/dos/directory_service.h"
#include "platform/dos/dos_text.h"
#include "platform/term/cp437.h"
#include "platform/ui/group.h"
#include "platform/ui/std_dialog_commands.h"

namespace {

// Branches of the tree: a directory on the way down, a subdirectory, the
// last subdirectory.
constexpr char kPathBranch[] = {char(kSingleBox.BottomLeft), char(kSingleBox.Horizontal), char(kSingleTeeDown), 0};
constexpr char kPathLeaf[] = {char(kSingleBox.BottomLeft), char(kSingleBox.Horizontal), char(kSingleBox.Horizontal), 0};
constexpr char kChildBranch[] = {char(kSingleTeeRight), char(kSingleBox.Horizontal), char(kSingleBox.Horizontal), 0};

}  // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* vScrollBar)
    : TListViewer(bounds, 1, nullptr, vScrollBar) {}

// For /usr/lib with subdirectories a and b the lines are the root, usr, lib, a and b. Each level
// below the first is indented two more cells, which puts its branch under the tee of its parent.
std::vector<TDirListBox::TLine> TDirListBox::BuildTree(const std::string& dir,
                                                         const std::vector<std::string>& subdirs) {
  std::vector<std::string> parts;
  std::string_view rest = dir;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    // Skips the empty part before the leading slash and those from doubled slashes.
    if (!part.empty()) parts.emplace_back(part);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::vector<TLine> lines{{"/", "/"}};
  std::string path;
  for (size_t i = 0; i < parts.size(); ++i) {
    path += "/" + parts[i];
    bool last = i + 1 == parts.size();
    // Without subdirectories nothing hangs below the last part, so it gets the branch without a
    // tee.
    const char* branch = last && subdirs.empty() ? kPathLeaf : kPathBranch;
    lines.push_back({std::string(2 * i, ' ') + branch + NameToCp437(parts[i]), path});
  }
  std::string indent(2 * parts.size(), ' ');
  for (size_t i = 0; i < subdirs.size(); ++i) {
    const char* branch = i + 1 == subdirs.size() ? kPathLeaf : kChildBranch;
    // The name is converted for display only; the path keeps its original bytes. For the root,
    // path is empty, which gives "/name" with a single slash.
    lines.push_back({indent + branch + NameToCp437(subdirs[i]), path + "/" + subdirs[i]});
  }
  return lines;
}

int TDirListBox::NewDirectory(const std::string& dir) {
  std::string path = ExpandPath(dir, "/");
  std::vector<TDirEntry> entries;
  int error = DirectoryService().ReadDirectory(path, entries);
  // Nothing of the list has been touched yet, so the old tree survives a failure.
  if (error != 0) return error;
  // Dropping names with a leading dot also removes "." and "..".
  std::erase_if(entries, [](const TDirEntry& e) { return !e.Directory || e.Name.front() == '.'; });
  SortDirEntries(entries);
  std::vector<std::string> names;
  for (const TDirEntry& e : entries) names.push_back(e.Name);
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  Lines_ = BuildTree(path, names);
  Dir_ = path;
  // Reset before the range changes, so that no position from a longer list is carried over.
  Focused = 0;
  TopItem = 0;
  SetRange(static_cast<int>(Lines_.size()));
  // The directory's own line is the last one before its subdirectories: 5 lines with 2 names give
  // index 2.
  FocusItem(static_cast<int>(Lines_.size() - names.size()) - 1);
  return 0;
}

std::string TDirListBox::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(Lines_.size())) return {};
  return Lines_[item].Text.substr(0, maxLen);
}

std::string TDirListBox::DirAt(int item) const {
  return item >= 0 && item < static_cast<int>(Lines_.size()) ? Lines_[item].Dir : std::string();
}

void TDirListBox::SelectItem(int) { Message(Owner, evCommand, cmDirChange, this); }
