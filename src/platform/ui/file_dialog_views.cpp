/*
 * Keeps a name field and an information pane in step with a file list through the cmFileFocused
 * broadcast, whose InfoPtr is the focused entry or null. Both views add evBroadcast to their
 * EventMask and read the strings of their creator through pointers, so these strings must outlive
 * them. A changed directory or wildcard shows in the pane at its next draw.
 */
#include "platform/ui/file_dialog_views.h"

#include <cstdio>
#include <ctime>

#include "platform/term/cp437.h"
#include "platform/ui/std_dialog_commands.h"

TFileInputLine::TFileInputLine(const TRect& bounds, int maxLen, const std::string* wildcard)
    : TNameInputLine(bounds, maxLen), Wildcard_(wildcard) {
  EventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
  TNameInputLine::HandleEvent(event);
  // While the field is selected the user may be typing in it, so the list must not overwrite the
  // text.
  if (event.What == evBroadcast && event.Message.Command == cmFileFocused && !(State & sfSelected) &&
      event.Message.InfoPtr) {
    const auto* entry = static_cast<const TDirEntry*>(event.Message.InfoPtr);
    SetName(entry->Directory ? entry->Name + "/" + *Wildcard_ : entry->Name);
    SelectAll(false);
    DrawView();
  }
}

std::string FormatFileTime(int64_t time) {
  std::time_t t = static_cast<std::time_t>(time);
  std::tm* local = std::localtime(&t);
  if (!local) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", local->tm_mday, local->tm_mon + 1,
                local->tm_year + 1900, local->tm_hour, local->tm_min);
  return text;
}

TFileInfoPane::TFileInfoPane(const TRect& bounds, const std::string* dir, const std::string* wildcard)
    : TView(bounds), Dir_(dir), Wildcard_(wildcard) {
  EventMask |= evBroadcast;
}

const TPalette& TFileInfoPane::GetPalette() const {
  static const TPalette palette{29};
  return palette;
}

void TFileInfoPane::Draw() {
  uint8_t color = MapColor(1);
  int width = Size.x - 2;
  for (int row = 0; row < Size.y; ++row) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    if (row == 0) {
      // The tail of a long path matters most.
      std::string path = NameToCp437(*Dir_ + *Wildcard_);
      // With width 20 a path of 30 characters becomes "..." and its last 17.
      if (static_cast<int>(path.size()) > width && width > 3) path = "..." + path.substr(path.size() - (width - 3));
      b.MoveStr(1, path, color);
    } else if (row == 1 && !Entry.Name.empty()) {
      static const std::string directoryText = ToCp437("Verzeichnis");
      // The parent entry is made up by the list and carries no time.
      std::string when = Entry.Time != 0 ? FormatFileTime(Entry.Time) : std::string();
      std::string size = Entry.Directory ? directoryText : std::to_string(Entry.Size);
      // Laid out from the right: at Size.x 50 a time of 16 characters starts in column 33, the
      // size "1234" in column 27, and the name gets columns 1 to 25, which leaves a blank before
      // the size.
      int whenX = Size.x - 1 - static_cast<int>(when.size());
      int sizeX = whenX - 2 - static_cast<int>(size.size());
      int nameWidth = std::max(0, sizeX - 2);
      b.MoveStr(1, NameToCp437(Entry.Name).substr(0, nameWidth), color);
      if (sizeX > 1) b.MoveStr(sizeX, size, color);
      if (whenX > 1) b.MoveStr(whenX, when, color);
    }
    WriteLine(0, row, Size.x, 1, b);
  }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmFileFocused) {
    // Null: the list is empty.
    Entry = event.Message.InfoPtr ? *static_cast<const TDirEntry*>(event.Message.InfoPtr) : TDirEntry{};
    DrawView();
  }
}
