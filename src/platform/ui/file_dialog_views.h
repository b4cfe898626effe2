#pragma once
// The file dialog's own views: its name field, which follows the entry
// focused in the list while the user is elsewhere, and the information
// pane with the directory, the wildcard and the focused entry's size and
// date.
#include <string>

#include "platform/dos/directory_service.h"
#include "platform/ui/name_input_line.h"

class TFileInputLine : public TNameInputLine {
 public:
  // wildcard: the dialog's, shown after a focused directory's name.
  TFileInputLine(const TRect& bounds, int maxLen, const std::string* wildcard);
  void HandleEvent(TEvent& event) override;

 private:
  const std::string* Wildcard_;
};

class TFileInfoPane : public TView {
 public:
  TFileInfoPane(const TRect& bounds, const std::string* dir, const std::string* wildcard);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  // The entry shown on the second line; empty name for none.
  TDirEntry Entry;

 private:
  const std::string* Dir_;
  const std::string* Wildcard_;
};

// "TT.MM.JJJJ HH:MM" in local time.
std::string FormatFileTime(int64_t time);
