#pragma once
// THelpViewer: the scrolling view of one help topic. Cross references are
// highlighted; Tab and Shift+Tab move between them, Enter or a double
// click follows one, Esc closes the help window. Every topic change goes
// through the help file's history, so that "previous topic" finds the
// topic and the cross reference the user left.
#include <cstdint>
#include <memory>
#include <vector>

#include "help/help_commands.h"
#include "help/help_file.h"
#include "platform/ui/scroller.h"

// Columns the viewer scrolls across.
inline constexpr int kHelpHorizontalLimit = 78;

class THelpViewer : public TScroller {
 public:
  THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, std::unique_ptr<THelpFile> hFile,
              uint16_t context);

  void ChangeBounds(const TRect& bounds) override;
  void Draw() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  std::unique_ptr<THelpFile> HFile;
  std::unique_ptr<THelpTopic> Topic;
  int Selected = 1;  // the selected cross reference, from 1

 private:
  // The cells of a cross reference on one display line. A reference that
  // the topic wraps across lines has one piece on each of them.
  struct TRefPiece {
    int Ref;     // from 1
    int Line;    // from 1
    int Column;  // from 0
    int Length;
  };
  std::vector<TRefPiece> RefPieces();
  void SwitchToTopic(uint16_t context);
  void MakeSelectVisible();
  // Selects the reference under where (and follows it); false when none is there.
  bool SelectAt(TPoint where, bool follow);
};
