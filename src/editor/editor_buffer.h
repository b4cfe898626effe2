#pragma once
// The text of one editor: a single byte array with a movable gap at the
// caret. The bytes deleted in the current undo group stay at the end of the
// gap, so undo needs no storage of its own. Every change to the text passes
// through InsertBytes; the caret and the gap move only through SetSelection
// and InsertBytes. The view reads the state and learns of changes through
// its TBufferLink.
#include <cstdint>
#include <memory>
#include <string>

#include "editor/editor_storage.h"
#include "editor/line_marks.h"
#include "platform/dos/dos_text.h"

// Caret and scroll positions: X is a display column, Y a line, both from 0.
struct TEditorPoint {
  int16_t X = 0;
  int16_t Y = 0;
  bool operator==(const TEditorPoint&) const = default;
};

// Update flags collected until the outermost Unlock.
enum : uint8_t {
  ufStatus = 0x01,  // caret, scroll bars, indicator, command states
  ufLine = 0x02,    // also the caret's line
  ufView = 0x04,    // also the whole view
};

inline constexpr uint8_t kTab = 9;
// Lines are at most this wide on screen; a wider line can still be edited.
inline constexpr int16_t kMaxLineWidth = 256;

class TBufferLink;

// Digits, ASCII letters and the underscore; no accented letter.
bool IsWordChar(uint8_t c);

class TEditorBuffer {
 public:
  explicit TEditorBuffer(std::unique_ptr<TEditorStorage> storage);
  virtual ~TEditorBuffer();
  TEditorBuffer(const TEditorBuffer&) = delete;
  TEditorBuffer& operator=(const TEditorBuffer&) = delete;

  virtual void InitBuffer();
  virtual void DoneBuffer();
  // Adjusts the capacity to hold size bytes of text and kept undo bytes;
  // false when the storage cannot hold them.
  virtual bool SetCapacity(uint32_t size);

  // The last length bytes of Buffer are the whole text; the editor starts
  // over at its beginning.
  void SetTextLen(uint16_t length);

  uint8_t CharAt(uint16_t p) const { return Buffer_[PhysOffset(p)]; }
  // The text from offset from up to to, wherever the gap lies.
  std::string TextRange(uint16_t from, uint16_t to) const;
  uint16_t PhysOffset(uint16_t p) const { return p < Caret_ ? p : static_cast<uint16_t>(p + GapLen_); }
  static uint16_t CountLines(const uint8_t* bytes, uint16_t count);

  uint16_t LineStart(uint16_t p) const;
  uint16_t LineEnd(uint16_t p) const;
  uint16_t NextChar(uint16_t p) const;
  uint16_t PrevChar(uint16_t p) const;
  uint16_t NextLine(uint16_t p) const;
  uint16_t PrevLine(uint16_t p) const;
  uint16_t NextWord(uint16_t p) const;
  uint16_t PrevWord(uint16_t p) const;
  int16_t ColumnOf(uint16_t lineStart, uint16_t p) const;
  uint16_t OffsetAtColumn(uint16_t lineStart, int16_t column) const;
  uint16_t LineMove(uint16_t p, int16_t count) const;

  void SetSelection(uint16_t newStart, uint16_t newEnd, bool caretAtStart);
  // The line (from 0) that offset p lies on.
  int LineOf(uint16_t p) const;
  // Replaces the selection with n bytes read from *source + offset. The
  // source pointer is read only after any resizing, so an editor may
  // insert from its own Buffer.
  bool InsertBytes(const uint8_t* const* source, uint16_t offset, uint16_t n, bool recordUndo,
                   bool selectNew);
  bool InsertText(const void* bytes, uint16_t length, bool selectNew);
  bool DeleteSelection();
  // Deletes a..b around the caret in one undo group: the part behind the
  // caret first, then the part before it. With selectionFirst, an existing
  // selection is deleted instead.
  void DeleteRange(uint16_t a, uint16_t b, bool selectionFirst);
  // Selects start..end, one end of which is the caret, for a deletion or
  // replacement that follows at once.
  void SelectForDeletion(uint16_t start, uint16_t end);
  bool HasSelection() const { return SelStart_ != SelEnd_; }
  // Replaces the selection with the selection of source.
  virtual bool InsertFrom(const TEditorBuffer& source);
  // Puts back what the current undo group deleted in place of what it
  // inserted, and selects it.
  void Undo();

  // This editor is the clipboard.
  virtual bool IsClipboard() const { return false; }

  // The debugger's marks, which follow their lines through every change;
  // a new text (SetTextLen) has none.
  TLineMarks LineMarks;

  // The buffer's state, for reading: only the buffer's own operations
  // change it.
  uint8_t* const& Buffer = Buffer_;
  const uint16_t& Capacity = Capacity_;
  const uint16_t& TextLen = TextLen_;
  const uint16_t& GapLen = GapLen_;
  const uint16_t& SelStart = SelStart_;
  const uint16_t& SelEnd = SelEnd_;
  const uint16_t& Caret = Caret_;
  const TEditorPoint& CaretPos = CaretPos_;
  const TEditorPoint& ScrollPos = ScrollPos_;
  const TEditorPoint& Extent = Extent_;
  const int16_t& CacheLine = CacheLine_;
  const uint16_t& CacheLinePtr = CacheLinePtr_;
  const uint16_t& UndoDeleted = UndoDeleted_;
  const uint16_t& UndoInserted = UndoInserted_;
  const bool& EditorValid = EditorValid_;
  const bool& UndoEnabled = UndoEnabled_;
  const bool& Modified = Modified_;
  const bool& Selecting = Selecting_;

  void SetModified(bool modified) { Modified_ = modified; }
  void SetSelecting(bool selecting) { Selecting_ = selecting; }
  void SetUndoEnabled(bool enabled) { UndoEnabled_ = enabled; }
  // The view's scroll position; the view redraws.
  void SetScrollPos(TEditorPoint p);
  // Start of the first line on screen; the line cache moves there.
  uint16_t TopLineStart();
  // The view the buffer reports to; until one links itself (or after a
  // null link), reports go nowhere.
  void SetLink(TBufferLink* link);

 protected:
  void SetEditorValid(bool valid) { EditorValid_ = valid; }

 private:
  // Moves the gap to p, keeping the line count of the caret up to date.
  void MoveGap(uint16_t p);
  // Caches the caret's line start and recomputes its column.
  void RecomputeCaretColumn();
  void ClampScrollY();

  uint8_t* Buffer_ = nullptr;
  uint16_t Capacity_ = 0;
  uint16_t TextLen_ = 0;
  uint16_t GapLen_ = 0;
  uint16_t SelStart_ = 0;
  uint16_t SelEnd_ = 0;
  uint16_t Caret_ = 0;
  TEditorPoint CaretPos_;
  TEditorPoint ScrollPos_;
  TEditorPoint Extent_{kMaxLineWidth, 1};
  int16_t CacheLine_ = 0;
  uint16_t CacheLinePtr_ = 0;
  uint16_t UndoDeleted_ = 0;
  uint16_t UndoInserted_ = 0;
  bool EditorValid_ = false;
  bool UndoEnabled_ = true;
  bool Modified_ = false;
  bool Selecting_ = false;
  TBufferLink* Link_;
  std::unique_ptr<TEditorStorage> Storage_;
};
