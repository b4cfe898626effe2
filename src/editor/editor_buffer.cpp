#include "editor/editor_buffer.h"

#include <algorithm>
#include <cstring>

#include "editor/editor_dialog.h"

TEditorBuffer::TEditorBuffer(std::unique_ptr<TEditorStorage> storage)
    : Storage_(std::move(storage)) {
  InitBuffer();
  if (Buffer) {
    EditorValid = true;
  } else {
    EditorDialog(edBufferFull, nullptr);
    Capacity = 0;
  }
  SetTextLen(0);
}

TEditorBuffer::~TEditorBuffer() { DoneBuffer(); }

void TEditorBuffer::InitBuffer() {
  Buffer = Storage_->Allocate();
  Capacity = Buffer ? Storage_->InitialCapacity() : 0;
}

void TEditorBuffer::DoneBuffer() {
  Storage_->Release();
  Buffer = nullptr;
}

bool TEditorBuffer::SetCapacity(uint32_t size) {
  uint16_t target = 0;
  if (!Buffer || !Storage_->Fit(size, Capacity, target)) return false;
  if (target == Capacity) return true;
  if (target > Capacity && !Storage_->Resize(target)) return false;
  // The kept undo bytes and the text behind the gap stay at the end.
  uint16_t tail = TextLen + UndoDeleted - Caret;
  std::memmove(Buffer + target - tail, Buffer + Capacity - tail, tail);
  if (target < Capacity) Storage_->Resize(target);
  Capacity = target;
  GapLen = Capacity - TextLen;
  return true;
}

void TEditorBuffer::SetTextLen(uint16_t length) {
  TextLen = length;
  GapLen = Capacity - length;
  SelStart = SelEnd = Caret = 0;
  CaretPos = {};
  ScrollPos = {};
  Extent.X = MaxLineWidth;
  Extent.Y = static_cast<int16_t>((Buffer ? CountLines(Buffer + GapLen, length) : 0) + 1);
  CacheLine = 0;
  CacheLinePtr = 0;
  UndoDeleted = UndoInserted = 0;
  Modified = false;
  Update(ufView);
}

uint16_t TEditorBuffer::CountLines(const uint8_t* bytes, uint16_t count) {
  return static_cast<uint16_t>(std::count(bytes, bytes + count, CR));
}

void TEditorBuffer::RecomputeCaretColumn() {
  CacheLine = CaretPos.Y;
  CacheLinePtr = LineStart(Caret);
  CaretPos.X = ColumnOf(CacheLinePtr, Caret);
}

void TEditorBuffer::MoveGap(uint16_t p) {
  if (p > Caret) {
    uint16_t count = p - Caret;
    uint8_t* from = Buffer + Caret + GapLen;
    CaretPos.Y += CountLines(from, count);
    std::memmove(Buffer + Caret, from, count);
  } else {
    uint16_t count = Caret - p;
    CaretPos.Y -= CountLines(Buffer + p, count);
    std::memmove(Buffer + p + GapLen, Buffer + p, count);
  }
  Caret = p;
  RecomputeCaretColumn();
  // The kept bytes are no longer next to the caret: the undo group ends.
  UndoDeleted = UndoInserted = 0;
  SetCapacity(TextLen);
}

void TEditorBuffer::SetSelection(uint16_t newStart, uint16_t newEnd, bool caretAtStart) {
  uint16_t target = caretAtStart ? newStart : newEnd;
  uint8_t flags = ufStatus;
  bool boundsChange = newStart != SelStart || newEnd != SelEnd;
  if (boundsChange && (HasSelection() || newStart != newEnd)) flags = ufView;
  if (target != Caret) MoveGap(target);
  SelStart = newStart;
  SelEnd = newEnd;
  Update(flags);
}

void TEditorBuffer::ClampScrollY() {
  int limit = Extent.Y - VisibleRows();
  ScrollPos.Y = static_cast<int16_t>(std::max(0, std::min<int>(ScrollPos.Y, limit)));
}

bool TEditorBuffer::InsertBytes(const uint8_t* const* source, uint16_t offset, uint16_t n,
                                bool recordUndo, bool selectNew) {
  Selecting = false;
  uint16_t selLen = SelEnd - SelStart;
  if (selLen == 0 && n == 0) return true;

  uint16_t keepLen = 0;
  if (recordUndo) {
    if (Caret == SelStart) {
      keepLen = selLen;
    } else if (selLen > UndoInserted) {
      keepLen = selLen - UndoInserted;
    }
  }

  uint32_t present = uint32_t{TextLen} + UndoDeleted;
  uint32_t need = present - selLen + keepLen + n;
  // Only a real lack of room resizes here: after Undo has dropped its
  // counters the capacity may still be a step above what need asks for,
  // and shrinking now would cut into the kept bytes it is about to read.
  if (need > present && (need > MaxBufferSize || (need > Capacity && !SetCapacity(need)))) {
    EditorDialog(edBufferFull, nullptr);
    // Collapse at the caret rather than at the selection's start, so the
    // caret stays at an end of the (empty) selection.
    SelStart = SelEnd = Caret;
    Update(ufView);
    return false;
  }

  uint16_t selLines = CountLines(Buffer + PhysOffset(SelStart), selLen);
  if (Caret == SelEnd) {
    if (recordUndo) {
      if (keepLen) {
        std::memmove(Buffer + Caret + GapLen - UndoDeleted - keepLen, Buffer + SelStart, keepLen);
      }
      UndoInserted -= selLen - keepLen;
    }
    Caret = SelStart;
    CaretPos.Y -= selLines;
  }
  if (ScrollPos.Y > CaretPos.Y) {
    ScrollPos.Y = std::max<int16_t>(CaretPos.Y, ScrollPos.Y - selLines);
  }

  if (n) std::memmove(Buffer + Caret, *source + offset, n);
  uint16_t lines = CountLines(Buffer + Caret, n);
  Caret += n;
  TextLen += n - selLen;
  GapLen -= n - selLen;
  CaretPos.Y += lines;
  RecomputeCaretColumn();
  if (!selectNew) SelStart = Caret;
  SelEnd = Caret;
  if (recordUndo) {
    UndoDeleted += keepLen;
    UndoInserted += n;
  }
  Extent.Y += lines - selLines;
  ClampScrollY();
  if (!IsClipboard()) Modified = true;
  SetCapacity(uint32_t{TextLen} + UndoDeleted);
  Update(selLines == 0 && lines == 0 ? ufLine : ufView);
  return true;
}

bool TEditorBuffer::InsertText(const void* bytes, uint16_t length, bool selectNew) {
  const uint8_t* source = static_cast<const uint8_t*>(bytes);
  return InsertBytes(&source, 0, length, UndoEnabled, selectNew);
}

bool TEditorBuffer::DeleteSelection() { return InsertText(nullptr, 0, false); }

void TEditorBuffer::DeleteRange(uint16_t a, uint16_t b, bool selectionFirst) {
  if (selectionFirst && HasSelection()) {
    DeleteSelection();
    return;
  }
  // Between a CR and an LF the line start lies behind the caret; the
  // range never reaches past the caret on the wrong side.
  a = std::min(a, Caret);
  b = std::max(b, Caret);
  SelectForDeletion(Caret, b);
  DeleteSelection();
  SelectForDeletion(a, Caret);
  DeleteSelection();
}

void TEditorBuffer::SelectForDeletion(uint16_t start, uint16_t end) {
  // The range is deleted before anything is drawn, so only a selection
  // that was on screen before needs the whole view redrawn.
  uint8_t flags = HasSelection() ? ufView : ufStatus;
  SelStart = start;
  SelEnd = end;
  Update(flags);
}

bool TEditorBuffer::InsertFrom(const TEditorBuffer& source) {
  // The source's selection touches its gap, so it is contiguous.
  return InsertBytes(&source.Buffer, source.PhysOffset(source.SelStart),
                     source.SelEnd - source.SelStart, UndoEnabled, IsClipboard());
}

void TEditorBuffer::Undo() {
  if (UndoDeleted == 0 && UndoInserted == 0) return;
  SelStart = Caret - UndoInserted;
  SelEnd = Caret;
  uint16_t kept = UndoDeleted;
  UndoDeleted = UndoInserted = 0;
  // The kept bytes stay where they are while the buffer grows, because
  // they no longer count as part of the tail.
  InsertBytes(&Buffer, Caret + GapLen - kept, kept, false, true);
}
