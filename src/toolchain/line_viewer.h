#pragma once
// A read-only window on a text file, for the tools' output and the error
// file. Lines that name a source position (see error_position.h) can be
// followed: the viewer then keeps a current line, moved by the arrow
// keys, and Enter or a double click opens the source at that line.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/scroller.h"
#include "platform/ui/window.h"
#include "toolchain/error_position.h"
#include "toolchain/source_lookup.h"

class TBuildApp;

// Lines are cut at this length; reading stops after kMaxViewLines lines, so
// a tool that floods its output cannot make the viewer take unbounded
// memory (at most about 4 MB of text); a line after them says so.
inline constexpr size_t kViewLineLength = 255;
inline constexpr size_t kMaxViewLines = 16000;

using TLineList = std::vector<std::string>;

class TLineViewer : public TScroller {
 public:
  // host opens the sources; without one no line can be followed.
  TLineViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, const std::string& fileName,
              TBuildApp* host = nullptr);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;

  // Makes line the current one and scrolls it into view.
  void SetCurrent(int line);
  // The host file that line (an index into Lines) names, found as the
  // tool that wrote it saw it: through the drives of its DOS run when
  // those are known, else as source_lookup.h says. Empty Path when the
  // line names no position or no candidate exists.
  TSourceLookup SourceOf(int line) const;
  // Opens the source of the current line at its line, if it names one;
  // says so when no such file exists.
  void FollowCurrent();

  // The file shown, as found on disk; empty when it could not be opened.
  std::string File;
  TLineList Lines;
  bool IsValid = true;
  // -1 when no line names a source position.
  int Current = -1;
  // The source positions by line, as the tool wrote them.
  std::vector<std::optional<TErrorPosition>> Positions;

 private:
  void ReadLines(std::FILE* file);
  TBuildApp* Host_;
  // Relative names in the lines are read against the file's directory.
  std::string Dir_;
  // The drives of the DOS tool run that wrote the file, when known.
  std::vector<TDosDrive> Drives_;
  bool HasDrives_ = false;
};

class TLineViewWindow : public TWindow {
 public:
  TLineViewWindow(const TRect& bounds, const std::string& fileName, TBuildApp* host = nullptr);
  TLineViewer* Viewer;
};

// Opens a viewer window on fileName; asks for the file first when it is
// empty or noAsk is false.
void ShowTextFile(TBuildApp& app, const std::string& fileName, bool noAsk);

// Brings the edit window of file to the front, opening one when there is
// none, and puts its caret at the start of line (from 1).
void OpenSourceAt(TBuildApp& app, const std::string& file, int line);
