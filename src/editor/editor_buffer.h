#pragma once
// The text of one editor: a single byte array with a movable gap at the
// caret. The bytes deleted in the current undo group stay at the end of the
// gap, so undo needs no storage of its own. Every change to the text passes
// through InsertBytes; the caret and the gap move only through SetSelection
// and InsertBytes.
#include <cstdint>
#include <memory>

#include "editor/editor_storage.h"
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

inline constexpr uint8_t Tab = 9;
// Lines are at most this wide on screen; a wider line can still be edited.
inline constexpr int16_t MaxLineWidth = 256;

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

  uint8_t CharAt(uint16_t p) const { return Buffer[PhysOffset(p)]; }
  uint16_t PhysOffset(uint16_t p) const { return p < Caret ? p : static_cast<uint16_t>(p + GapLen); }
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
  bool HasSelection() const { return SelStart != SelEnd; }
  // Replaces the selection with the selection of source.
  virtual bool InsertFrom(const TEditorBuffer& source);
  // Puts back what the current undo group deleted in place of what it
  // inserted, and selects it.
  void Undo();

  // This editor is the clipboard.
  virtual bool IsClipboard() const { return false; }

  uint8_t* Buffer = nullptr;
  uint16_t Capacity = 0;
  uint16_t TextLen = 0;
  uint16_t GapLen = 0;
  uint16_t SelStart = 0;
  uint16_t SelEnd = 0;
  uint16_t Caret = 0;
  TEditorPoint CaretPos;
  TEditorPoint ScrollPos;
  TEditorPoint Extent{MaxLineWidth, 1};
  int16_t CacheLine = 0;
  uint16_t CacheLinePtr = 0;
  uint16_t UndoDeleted = 0;
  uint16_t UndoInserted = 0;
  bool EditorValid = false;
  bool UndoEnabled = true;
  bool Modified = false;
  bool Selecting = false;

 protected:
  // Screen side of the editor: collects update flags, knows the height.
  virtual void Update(uint8_t) {}
  virtual int16_t VisibleRows() const { return 1; }

 private:
  // Moves the gap to p, keeping the line count of the caret up to date.
  void MoveGap(uint16_t p);
  // Caches the caret's line start and recomputes its column.
  void RecomputeCaretColumn();
  void ClampScrollY();
  // Selects start..end, one end of which is the caret, for DeleteRange.
  void SelectForDeletion(uint16_t start, uint16_t end);

  std::unique_ptr<TEditorStorage> Storage_;
};
