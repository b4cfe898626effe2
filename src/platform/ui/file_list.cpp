/*
 * Reads a directory, filters and sorts its entries and shows them in a list viewer. ListDirectory
 * does the reading without any view; TFileList::ReadDirectory takes its result over and focuses
 * the first entry. Focus changes and choices leave as broadcasts to Owner that carry a pointer
 * into Entries_, valid until the next successful ReadDirectory, so a receiver that needs the entry
 * longer has to copy it.
 */
#include "platform/ui/file_list.h"

#include "platform/dos/dos_text.h"
#include "platform/term/cp437.h"
#include "platform/ui/group.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/std_dialog_commands.h"
#include "platform/ui/hot_keys.h"

namespace {

bool StartsWithNoCase(std::string_view name, std::string_view prefix) {
  // The length test comes first because the loop indexes name up to the size of prefix.
  if (name.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (UpperCase437(static_cast<unsigned char>(name[i])) != UpperCase437(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

int ListDirectory(TDirectoryService& service, const std::string& dir, const std::string& wildcard,
                  std::vector<TDirEntry>& entries) {
  int error = service.ReadDirectory(dir, entries);
  if (error != 0) return error;
  std::erase_if(entries, [&](const TDirEntry& e) {
    if (e.Directory) return !e.Name.empty() && e.Name.front() == '.';  // hidden directories
    return !MatchWildcard(wildcard, e.Name);
  });
  // Added after the filter, which drops directories beginning with a dot and would take ".." as
  // well. The sort has to follow so that the entry finds its place.
  if (dir != "/") entries.push_back(TDirEntry{"..", 0, 0, true});
  SortDirEntries(entries);
  return 0;
}

TFileList::TFileList(const TRect& bounds, TScrollBar* hScrollBar) : TListViewer(bounds, 2, hScrollBar, nullptr) {}

int TFileList::ReadDirectory(const std::string& dir, const std::string& wildcard) {
  // Read into a local vector, so that an error leaves Entries_, Dir_ and the focus untouched.
  std::vector<TDirEntry> entries;
  int error = ListDirectory(DirectoryService(), dir, wildcard, entries);
  if (error != 0) return error;
  Entries_ = std::move(entries);
  Dir_ = dir;
  Typed_.clear();
  Focused = 0;
  TopItem = 0;
  SetRange(static_cast<int>(Entries_.size()));
  FocusItem(0);
  // FocusItem announces nothing when there is no entry, so an empty list says so itself with null;
  // otherwise the information pane would keep the entry of the directory before.
  if (Entries_.empty()) Message(Owner, evBroadcast, cmFileFocused, nullptr);
  return 0;
}

const TDirEntry* TFileList::Entry(int item) const {
  return item >= 0 && item < static_cast<int>(Entries_.size()) ? &Entries_[item] : nullptr;
}

std::string TFileList::GetText(int item, int maxLen) {
  const TDirEntry* e = Entry(item);
  if (!e) return {};
  std::string text = NameToCp437(e->Directory ? e->Name + "/" : e->Name);
  return text.substr(0, maxLen);
}

void TFileList::FocusItem(int item) {
  TListViewer::FocusItem(item);
  // Focused is looked up after the base call, so the message names the item the viewer settled on.
  if (const TDirEntry* e = Entry(Focused))
    Message(Owner, evBroadcast, cmFileFocused, const_cast<TDirEntry*>(e));
}

void TFileList::SelectItem(int item) {
  if (const TDirEntry* e = Entry(item))
    Message(Owner, evBroadcast, cmFileDoubleClicked, const_cast<TDirEntry*>(e));
}

void TFileList::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && (State & sfSelected)) {
    uint8_t c = event.KeyDown.CharCode();
    // Space and keys with Alt or Ctrl go on to the list viewer.
    if (c > ' ' && c != 0x7F && !(event.KeyDown.ControlKeyState & (kbAltShift | kbCtrlShift))) {
      // Prefix search over the names, without regard to case.
      std::string typed = Typed_ + static_cast<char>(c);
      for (int i = 0; i < Range; ++i) {
        if (StartsWithNoCase(NameToCp437(Entries_[i].Name), typed)) {
          FocusItem(i);
          break;
        }
      }
      Typed_ = typed;
      ClearEvent(event);
      return;
    }
    // Another key, such as an arrow, starts a new search.
    Typed_.clear();
  }
  TListViewer::HandleEvent(event);
}
