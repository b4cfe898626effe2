#pragma once
// Turns a screen buffer into the bytes that bring a terminal up to date.
// Keeps a shadow of what the terminal shows and looks only at the rows the
// buffer marks as written; of those it sends only the changed cells, code
// page 437 drawn as UTF-8, colours through terminfo. Where the terminal can,
// rows are scrolled and cells inserted or deleted instead of rewritten,
// runs of one character are repeated, and the cursor takes the shortest
// path; a terminal without those capabilities gets addresses and text.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/term/cursor_motion.h"
#include "platform/term/screen_buffer.h"
#include "platform/term/terminfo_caps.h"

class TFrameRenderer {
 public:
  explicit TFrameRenderer(const TTerminfoCaps& caps);

  // Appends to out what changes the terminal (width x height cells) from
  // its last frame to screen and takes the screen's marks; appends nothing
  // when nothing changed.
  void Render(const TScreenBuffer& screen, int width, int height, std::string& out);
  // The terminal's content is unknown (start, resume, a repaint request):
  // the next frame clears and draws every cell.
  void Invalidate();

 private:
  // The changed columns [Lo, Hi) of a row, found within what was written.
  void FindChanges(const TScreenBuffer& screen, int y, int lo, int hi);
  bool ScrollRows(const TScreenBuffer& screen, std::string& out);
  void ApplyScroll(int top, int bottom, int k, std::string& out);
  // Inserts or deletes cells in row y where that leaves less to write;
  // returns the columns the terminal now holds blanks of unknown colour.
  TScreenBuffer::TSpan ShiftCells(const TScreenCell* row, int y, std::string& out);
  // A sideways shift most of the first changed rows show (see
  // ShiftColumns), and whether row y shows shift k.
  int SidewaysShift(const TScreenBuffer& screen) const;
  bool Landed(const TScreenBuffer& screen, int y, int k) const;
  bool Lands(const TScreenCell* row, const TScreenCell* shadow, int lo, int k) const;
  void ShiftColumns(const TScreenBuffer& screen, int k, std::string& out);
  // The last row a shift may touch: not one where writing the last cell
  // scrolls.
  int LastShiftRow() const { return Caps_.ScrollsAtLastCell ? TermH_ - 2 : H_ - 1; }
  int WriteCost(const TScreenCell* row, const TScreenCell* shown, int lo, int hi, int shift, int unknownLo,
                int unknownHi, int limit) const;
  void DrawRow(const TScreenCell* row, int y, std::string& out);
  void MoveTo(int x, int y, std::string& out);
  void SetAttr(uint8_t attr, std::string& out);
  void PutCell(const TScreenCell& cell, std::string& out);
  // Writes n copies of cell with the repeat capability when that is shorter.
  bool PutRun(const TScreenCell& cell, int n, std::string& out);
  void ShowCursor(const TScreenBuffer& screen, std::string& out);

  const TTerminfoCaps& Caps_;
  TCursorMotion Motion_;
  // Cells are inserted or deleted at most this many at a time, where the
  // estimated bytes of the frame come out fewer; the strings by count. A
  // shift is weighed only where this many cells land on their own.
  static constexpr int kMaxShift = 4, kLandingCells = 4;
  // Rows are shifted together where at least this many agree; the shift
  // is the one most of the first few changed rows show.
  static constexpr int kMinShiftRows = 3, kShiftVoters = 6;
  // Estimated bytes of a cursor move and of a colour change.
  static constexpr int kMoveCost = 6, kColourCost = 5;
  std::array<std::string, kMaxShift + 1> InsertOps_, DeleteOps_;
  TParamCache InsertLines_, DeleteLines_, ScrollForwardN_, ScrollReverseN_;
  std::vector<std::string> RepeatTail_;  // what follows the character for a count; made on first use
  bool CanRepeat_ = false;
  bool ScrollsAnywhere_ = false;
  std::array<std::string, 16> Fg_, Bg_;
  TScreenBuffer Shadow_;
  // Per row: the changed columns of this frame, and whether the terminal's
  // row is unknown (after a clear or a scroll) and must be written whole.
  std::vector<TScreenBuffer::TSpan> Changed_;
  std::vector<char> Stale_;
  // Per row: shifted together with others this frame, and the cells that
  // left unknown.
  struct TPending {
    TScreenBuffer::TSpan Unknown;
    bool Shifted = false;
  };
  std::vector<TPending> Pending_;
  std::vector<int> ShiftRows_;
  std::vector<uint64_t> NewHash_, OldHash_;
  int W_ = 0, H_ = 0;              // the cells drawn this frame
  int TermW_ = 0, TermH_ = 0;      // the terminal's size
  bool Repaint_ = true;
  int Attr_ = -1;             // the terminal's attribute; -1 unknown
  int CurX_ = -1, CurY_ = -1;  // where the terminal's cursor is; -1 unknown
  int ShapeShown_ = -1;        // TCursorShape last sent; -1 unknown
};
