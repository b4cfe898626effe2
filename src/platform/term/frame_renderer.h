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
#include <optional>
#include <string>
#include <vector>

#include "platform/term/cp437.h"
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
  using TSpan = TScreenBuffer::TSpan;
  // What is known of one row of the terminal while a frame is made.
  struct TRowState {
    TSpan Changed;      // the columns that differ from the frame's
    bool Stale = true;  // unknown (after a clear or a scroll): written whole
    // Shifted with the window this frame (no shift of its own then), and
    // the cells that shift left unknown.
    bool WindowShifted = false;
    TSpan Unknown;
    // Of the frame's row and of the terminal's, while a scroll is looked for.
    uint64_t Hash = 0, ShownHash = 0;
    // The change's last cells in one colour of their own, and whether they
    // are left for a pass down a stripe of rows (see FindStripes); the
    // row's staleness for that pass.
    TSpan Tail;
    uint8_t TailAttr = 0;
    bool Deferred = false, TailStale = false;
  };
  TRowState& State(int y) { return Rows_[static_cast<size_t>(y)]; }
  const TRowState& State(int y) const { return Rows_[static_cast<size_t>(y)]; }

  // What writing cells of a row costs where the terminal does not show
  // them already (see WriteCost).
  static constexpr int kNoLimit = INT32_MAX;
  struct TCostQuery {
    const TScreenCell* Row;
    const TScreenCell* Shown;  // the terminal shows Shown[x - Shift] at x
    TSpan Cells;               // the cells to write
    int Shift = 0;
    TSpan Unknown = {};        // cells the terminal shows nothing known in
    int Limit = kNoLimit;      // counting may stop once the cost reaches it
  };
  int WriteCost(const TCostQuery& q) const;
  // Every cell of row written, none of them known.
  int WholeRowCost(const TScreenCell* row) const {
    return WriteCost({.Row = row, .Shown = row, .Cells = {0, W_}, .Unknown = {0, W_}});
  }

  // The changed columns of every row written or stale; returns how many
  // rows changed.
  int FindMarkedChanges(const TScreenBuffer& screen);
  // The changed columns [Lo, Hi) of a row, found within what was written.
  void FindChanges(const TScreenBuffer& screen, int y, int lo, int hi);

  // Rows Top..Bottom of the terminal moved up by K (down where K < 0).
  struct TScroll {
    int Top = 0, Bottom = 0, K = 0;
  };
  void ScrollRows(const TScreenBuffer& screen, std::string& out);
  bool SomeRowMoved(const TScreenBuffer& screen) const;
  void HashRows(const TScreenBuffer& screen);
  TScroll BestScroll() const;
  bool ScrollSaves(const TScreenBuffer& screen, TScroll scroll) const;
  void ApplyScroll(TScroll scroll, std::string& out);
  void ScrollRegion(TScroll scroll, std::string& out);
  void ScrollLines(TScroll scroll, std::string& out);
  // The columns compared for a scroll.
  TSpan ScrolledColumns() const { return W_ > 2 ? TSpan{1, W_ - 1} : TSpan{0, W_}; }

  // Cells [Cells.Lo, Cells.Hi) moved by K within a row (K < 0: left by
  // -K), by a delete at one end and an insert at the other. Where they
  // reach the row's edge one operation does: the delete pulls in blanks
  // there, the insert pushes cells over it.
  struct TSideShift {
    TSpan Cells;
    int K = 0;
    int N() const { return K < 0 ? -K : K; }
    int DeleteAt() const { return K < 0 ? Cells.Lo : Cells.Hi - N(); }
    int InsertAt() const { return K < 0 ? Cells.Hi - N() : Cells.Lo; }
    // The cells the shift leaves unknown: those it opens.
    TSpan Opened() const { return K < 0 ? TSpan{Cells.Hi - N(), Cells.Hi} : TSpan{Cells.Lo, Cells.Lo + N()}; }
  };
  bool Closes(TSideShift s) const { return s.Cells.Hi < W_; }
  bool Deletes(TSideShift s) const { return s.K < 0 || Closes(s); }
  bool Inserts(TSideShift s) const { return s.K > 0 || Closes(s); }
  int OpsLength(TSideShift s) const;
  // What writing s.Cells of row costs after s moved the shadow's cells.
  int ShiftedCost(const TScreenCell* row, const TScreenCell* shadow, TSideShift s, int limit) const;
  // The shadow row y as the terminal shows it after s.
  void ShiftShadow(int y, TSideShift s);
  // Whether the cells from lo on show the shadow's cells moved by k,
  // judged by the first few of them.
  bool ShowsShifted(const TScreenCell* row, const TScreenCell* shadow, int lo, int k) const;

  // The one-row shift: cells inserted or deleted in row y where that
  // leaves less to write (typing, deleting); returns the cells it leaves
  // unknown.
  TSpan ShiftOneRow(const TScreenCell* row, int y, std::string& out);
  TSideShift WeighOneRowShift(const TScreenCell* row, int y);
  void PutShift(TSideShift s, int y, std::string& out);

  // The window shift: rows of a window scrolled sideways, shifted
  // together. WindowShiftVote is the shift most of the first changed rows
  // show, 0 where none; ShiftWindow makes it where it saves bytes.
  int WindowShiftVote(const TScreenBuffer& screen) const;
  bool ShowsWindowShift(const TScreenBuffer& screen, int y, int k) const;
  bool ShiftWindow(const TScreenBuffer& screen, int k, std::string& out);
  TSideShift WindowColumns(const TScreenBuffer& screen, int k) const;
  int TakeWindowRows(const TScreenBuffer& screen, TSideShift s);
  std::optional<TScreenCell> OpenedFill(const TScreenBuffer& screen, TSideShift s) const;
  // The last row a shift may touch: not one where writing the last cell
  // scrolls.
  int LastShiftRow() const { return Caps_.ScrollsAtLastCell ? TermH_ - 2 : H_ - 1; }

  void DrawRow(const TScreenCell* row, int y, std::string& out);
  int DrawEnd(int y, TSpan c) const;
  void DrawCells(const TScreenCell* row, int y, TSpan cells, TSpan blank, bool stale, std::string& out);
  void FindStripes(const TScreenBuffer& screen);
  void DrawStripes(const TScreenBuffer& screen, std::string& out);
  // A stripe is at most this many columns wide: a shadow, a scroll bar.
  static constexpr int kMaxTail = 2;
  void MoveTo(int x, int y, std::string& out);
  // The way back to where the frame leaves the cursor: a move, or the
  // cursor saved there earlier in the frame restored (see NoteGoal).
  void ReturnToGoal(std::string& out);
  void StepToGoal(std::string& out);
  static constexpr int kMaxStepToGoal = 2;
  // Where the cursor is at the frame's goal, out's end is the place a save
  // would go: the last such place is kept.
  void NoteGoal(const std::string& out) {
    if (CurX_ == GoalX_ && CurY_ == GoalY_) {
      SaveAt_ = out.size();
      SavedAttr_ = Attr_;
    }
  }
  void SetAttr(uint8_t attr, std::string& out);
  void PutCell(const TScreenCell& cell, std::string& out) {
    if (cell.Attr != Attr_) SetAttr(cell.Attr, out);
    // Most cells are plain ASCII: one byte, without a copy of a length.
    if (cell.Char >= 0x20 && cell.Char < 0x7F) out.push_back(static_cast<char>(cell.Char));
    else out += Cp437GlyphUtf8(cell.Char);
    ++CurX_;
  }
  // Writes n copies of cell with the repeat capability when that is shorter.
  bool PutRun(const TScreenCell& cell, int n, std::string& out);
  void ShowCursor(const TScreenBuffer& screen, std::string& out);

  const TTerminfoCaps& Caps_;
  TCursorMotion Motion_;
  // Cells are inserted or deleted at most this many at a time, where the
  // estimated bytes of the frame come out fewer; the strings by count. A
  // shift is weighed only where this many cells land on their own.
  static constexpr int kMaxShift = 4, kLandingCells = 4;
  // The window shift is the one most of the first few changed rows show,
  // tried where at least two of them show it and made where at least
  // three rows gain by it.
  static constexpr int kWindowVoters = 6, kWindowMinVotes = 2, kWindowMinRows = 3;
  // Estimated bytes of a cursor move and of a colour change.
  static constexpr int kMoveCost = 6, kColourCost = 5;
  std::array<std::string, kMaxShift + 1> InsertOps_, DeleteOps_;
  TParamCache InsertLines_, DeleteLines_, ScrollForwardN_, ScrollReverseN_;
  TLazyTable<std::string> RepeatTail_;  // what follows the character for a count
  bool CanRepeat_ = false;
  // The tail as text around the count less Less, where the capability
  // has that form.
  struct TRepeatForm {
    std::string Before, After;
    int Less = 0;
  };
  std::optional<TRepeatForm> RepeatForm_;
  void FindRepeatForm(const std::string& tailOf5);
  std::string RepeatTail(int n) const;
  bool ScrollsByRegion_ = false, ScrollsByLines_ = false;
  bool ScrollsAnywhere_ = false;
  std::array<std::string, 16> Fg_, Bg_;
  bool JoinsColours_ = false;
  TLazyTable<std::string> BothColours_;  // by attribute
  TScreenBuffer Shadow_;
  std::vector<TRowState> Rows_;
  std::vector<int> WindowRows_;  // the rows the window shift takes
  std::vector<int> StripeRows_;  // the rows whose tails a pass draws
  int W_ = 0, H_ = 0;              // the cells drawn this frame
  int TermW_ = 0, TermH_ = 0;      // the terminal's size
  bool Repaint_ = true;
  int Attr_ = -1;             // the terminal's attribute; -1 unknown
  int CurX_ = -1, CurY_ = -1;  // where the terminal's cursor is; -1 unknown
  int ShapeShown_ = -1;        // TCursorShape last sent; -1 unknown
  // Where this frame leaves the cursor (-1: hidden), and the place in the
  // frame where it was there last with the colour then set.
  int GoalX_ = -1, GoalY_ = -1;
  size_t SaveAt_ = kNoSave;
  int SavedAttr_ = -1;
  static constexpr size_t kNoSave = SIZE_MAX;
  // sc and rc save and restore the cursor with its colour (the DEC forms)
  // and the terminal's own screen is not entered by saving the cursor.
  bool CanSaveCursor_ = false;
  std::string Back_;  // a move back, made to be weighed
};
