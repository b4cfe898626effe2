#pragma once
// TEditWindow: the window of one source file (or of the clipboard), with
// the file editor inside, the scroll bars on its right and bottom frame
// lines and the line:column indicator at the bottom left.
#include <string>
#include <string_view>

#include "editor/file_editor.h"
#include "platform/ui/window.h"

class TEditWindow : public TWindow {
 public:
  // An empty file name gives an untitled window; number 0 shows none.
  TEditWindow(const TRect& bounds, std::string_view fileName, int16_t number);

  // The clipboard's window only hides; every other window asks its editor
  // and closes.
  void Close() override;
  // "Clipboard", "Untitled" or the file's full path, as the file system
  // names it; the frame shows it in code page 437.
  std::string GetTitle(int maxSize) override;
  std::string FrameTitle(int maxSize) override;
  // Also redraws the frame on the cmUpdateTitle broadcast.
  void HandleEvent(TEvent& event) override;
  // The blue window's colours, then the line marks' (entries 9 and 10,
  // the application's kEditWindowMarkColors on) and those of the syntax
  // classes (entries 11 to 17, the application's kEditorSyntaxColors on).
  const TPalette& GetPalette() const override;
  void SizeLimits(TPoint& min, TPoint& max) override;

  TFileEditor* Editor;
};

inline constexpr int kMinEditWindowWidth = 23;
// The application palette's entries of the line marks.
inline constexpr uint8_t kEditWindowMarkColors = 136;
// The application palette's entries for the syntax classes from Comment
// to Label, after the debugger's.
inline constexpr uint8_t kEditorSyntaxColors = 143;
