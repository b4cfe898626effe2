#include "editor/editor_buffer.h"

#include <algorithm>
#include <cstring>

#include "editor/editor_links.h"

namespace {

// Where a buffer reports before its view links itself.
class TNoView : public TBufferLink {
 public:
  void Update(uint8_t) override {}
  void UpdateLines(int, int) override {}
  int16_t VisibleRows() const override { return 1; }
  void BufferFull() override {}
};

TNoView gNoView;

}  // namespace


TEditorBuffer::TEditorBuffer(std::unique_ptr<TEditorStorage> storage)
    : Link_(&gNoView), Storage_(std::move(storage)) {
  InitBuffer();
  // A buffer without room is reported by its view, which is not linked yet.
  if (Buffer_) {
    EditorValid_ = true;
  } else {
    Capacity_ = 0;
  }
  SetTextLen(0);
}

TEditorBuffer::~TEditorBuffer() { DoneBuffer(); }

void TEditorBuffer::SetLink(TBufferLink* link) { Link_ = link ? link : &gNoView; }

void TEditorBuffer::SetScrollPos(TEditorPoint p) { ScrollPos_ = p; }

uint16_t TEditorBuffer::TopLineStart() {
  if (CacheLine_ != ScrollPos_.Y) {
    CacheLinePtr_ = LineMove(CacheLinePtr_, static_cast<int16_t>(ScrollPos_.Y - CacheLine_));
    CacheLine_ = ScrollPos_.Y;
  }
  return CacheLinePtr_;
}

void TEditorBuffer::InitBuffer() {
  Buffer_ = Storage_->Allocate();
  Capacity_ = Buffer_ ? Storage_->InitialCapacity() : 0;
}

void TEditorBuffer::DoneBuffer() {
  Storage_->Release();
  Buffer_ = nullptr;
}

bool TEditorBuffer::SetCapacity(uint32_t size) {
  uint16_t target = 0;
  if (!Buffer_ || !Storage_->Fit(size, Capacity_, target)) return false;
  if (target == Capacity_) return true;
  if (target > Capacity_ && !Storage_->Resize(target)) return false;
  // The kept undo bytes and the text behind the gap stay at the end.
  uint16_t tail = TextLen_ + UndoDeleted_ - Caret_;
  std::memmove(Buffer_ + target - tail, Buffer_ + Capacity_ - tail, tail);
  if (target < Capacity_) Storage_->Resize(target);
  Capacity_ = target;
  GapLen_ = Capacity_ - TextLen_;
  return true;
}

void TEditorBuffer::SetTextLen(uint16_t length) {
  TextLen_ = length;
  GapLen_ = Capacity_ - length;
  SelStart_ = SelEnd_ = Caret_ = 0;
  CaretPos_ = {};
  ScrollPos_ = {};
  Extent_.X = kMaxLineWidth;
  Extent_.Y = static_cast<int16_t>((Buffer_ ? CountLines(Buffer_ + GapLen_, length) : 0) + 1);
  CacheLine_ = 0;
  CacheLinePtr_ = 0;
  UndoDeleted_ = UndoInserted_ = 0;
  Modified_ = false;
  LineMarks.Release();
  Link_->Update(ufView);
}

std::string TEditorBuffer::TextRange(uint16_t from, uint16_t to) const {
  const char* bytes = reinterpret_cast<const char*>(Buffer_);
  uint16_t split = std::clamp(Caret_, from, to);
  return std::string(bytes + from, split - from) + std::string(bytes + GapLen_ + split, to - split);
}

uint16_t TEditorBuffer::CountLines(const uint8_t* bytes, uint16_t count) {
  return static_cast<uint16_t>(std::count(bytes, bytes + count, kCR));
}

void TEditorBuffer::RecomputeCaretColumn() {
  CacheLine_ = CaretPos_.Y;
  CacheLinePtr_ = LineStart(Caret_);
  CaretPos_.X = ColumnOf(CacheLinePtr_, Caret_);
}

void TEditorBuffer::MoveGap(uint16_t p) {
  if (p > Caret_) {
    uint16_t count = p - Caret_;
    uint8_t* from = Buffer_ + Caret_ + GapLen_;
    CaretPos_.Y += CountLines(from, count);
    std::memmove(Buffer_ + Caret_, from, count);
  } else {
    uint16_t count = Caret_ - p;
    CaretPos_.Y -= CountLines(Buffer_ + p, count);
    std::memmove(Buffer_ + p + GapLen_, Buffer_ + p, count);
  }
  Caret_ = p;
  RecomputeCaretColumn();
  // The kept bytes are no longer next to the caret: the undo group ends.
  UndoDeleted_ = UndoInserted_ = 0;
  SetCapacity(TextLen_);
}

// The lines of the old selection and of the new one change their look;
// the lines between them do not.
void TEditorBuffer::SetSelection(uint16_t newStart, uint16_t newEnd, bool caretAtStart) {
  uint16_t target = caretAtStart ? newStart : newEnd;
  bool boundsChange = newStart != SelStart_ || newEnd != SelEnd_;
  bool redraw = boundsChange && (HasSelection() || newStart != newEnd);
  int oldFirst = redraw ? LineOf(SelStart_) : 0, oldLast = redraw ? LineOf(SelEnd_) : 0;
  if (target != Caret_) MoveGap(target);
  SelStart_ = newStart;
  SelEnd_ = newEnd;
  if (redraw) {
    Link_->UpdateLines(oldFirst, oldLast);
    Link_->UpdateLines(LineOf(newStart), LineOf(newEnd));
  }
  Link_->Update(ufStatus);
}

int TEditorBuffer::LineOf(uint16_t p) const {
  if (p <= Caret_) return CaretPos_.Y - CountLines(Buffer_ + p, static_cast<uint16_t>(Caret_ - p));
  return CaretPos_.Y + CountLines(Buffer_ + Caret_ + GapLen_, static_cast<uint16_t>(p - Caret_));
}

void TEditorBuffer::ClampScrollY() {
  int limit = Extent_.Y - Link_->VisibleRows();
  ScrollPos_.Y = static_cast<int16_t>(std::max(0, std::min<int>(ScrollPos_.Y, limit)));
}

bool TEditorBuffer::InsertBytes(const uint8_t* const* source, uint16_t offset, uint16_t n,
                                bool recordUndo, bool selectNew) {
  Selecting_ = false;
  uint16_t selLen = SelEnd_ - SelStart_;
  if (selLen == 0 && n == 0) return true;

  uint16_t keepLen = 0;
  if (recordUndo) {
    if (Caret_ == SelStart_) {
      keepLen = selLen;
    } else if (selLen > UndoInserted_) {
      keepLen = selLen - UndoInserted_;
    }
  }

  uint32_t present = uint32_t{TextLen_} + UndoDeleted_;
  uint32_t need = present - selLen + keepLen + n;
  // Only a real lack of room resizes here: after Undo has dropped its
  // counters the capacity may still be a step above what need asks for,
  // and shrinking now would cut into the kept bytes it is about to read.
  if (need > present && (need > kMaxBufferSize || (need > Capacity_ && !SetCapacity(need)))) {
    Link_->BufferFull();
    // Collapse at the caret rather than at the selection's start, so the
    // caret stays at an end of the (empty) selection.
    SelStart_ = SelEnd_ = Caret_;
    Link_->Update(ufView);
    return false;
  }

  uint16_t selLines = CountLines(Buffer_ + PhysOffset(SelStart_), selLen);
  if (Caret_ == SelEnd_) {
    if (recordUndo) {
      if (keepLen) {
        std::memmove(Buffer_ + Caret_ + GapLen_ - UndoDeleted_ - keepLen, Buffer_ + SelStart_, keepLen);
      }
      UndoInserted_ -= selLen - keepLen;
    }
    Caret_ = SelStart_;
    CaretPos_.Y -= selLines;
  }
  if (ScrollPos_.Y > CaretPos_.Y) {
    ScrollPos_.Y = std::max<int16_t>(CaretPos_.Y, ScrollPos_.Y - selLines);
  }

  // The caret is at the change's start now: the line marks follow it.
  const int16_t startLine = CaretPos_.Y;
  const bool atLineStart = Caret_ == 0 || Buffer_[Caret_ - 1] == kLF || Buffer_[Caret_ - 1] == kCR;
  if (n) std::memmove(Buffer_ + Caret_, *source + offset, n);
  uint16_t lines = CountLines(Buffer_ + Caret_, n);
  LineMarks.TextChanged(startLine, atLineStart, selLines, lines);
  Caret_ += n;
  TextLen_ += n - selLen;
  GapLen_ -= n - selLen;
  CaretPos_.Y += lines;
  RecomputeCaretColumn();
  if (!selectNew) SelStart_ = Caret_;
  SelEnd_ = Caret_;
  if (recordUndo) {
    UndoDeleted_ += keepLen;
    UndoInserted_ += n;
  }
  Extent_.Y += lines - selLines;
  ClampScrollY();
  if (!IsClipboard()) Modified_ = true;
  SetCapacity(uint32_t{TextLen_} + UndoDeleted_);
  Link_->Update(selLines == 0 && lines == 0 ? ufLine : ufView);
  return true;
}

bool TEditorBuffer::InsertText(const void* bytes, uint16_t length, bool selectNew) {
  const uint8_t* source = static_cast<const uint8_t*>(bytes);
  return InsertBytes(&source, 0, length, UndoEnabled_, selectNew);
}

bool TEditorBuffer::DeleteSelection() { return InsertText(nullptr, 0, false); }

void TEditorBuffer::DeleteRange(uint16_t a, uint16_t b, bool selectionFirst) {
  if (selectionFirst && HasSelection()) {
    DeleteSelection();
    return;
  }
  // Between a CR and an LF the line start lies behind the caret; the
  // range never reaches past the caret on the wrong side.
  a = std::min(a, Caret_);
  b = std::max(b, Caret_);
  SelectForDeletion(Caret_, b);
  DeleteSelection();
  SelectForDeletion(a, Caret_);
  DeleteSelection();
}

void TEditorBuffer::SelectForDeletion(uint16_t start, uint16_t end) {
  // The range is deleted before anything is drawn, so only a selection
  // that was on screen before needs the whole view redrawn.
  uint8_t flags = HasSelection() ? ufView : ufStatus;
  SelStart_ = start;
  SelEnd_ = end;
  Link_->Update(flags);
}

bool TEditorBuffer::InsertFrom(const TEditorBuffer& source) {
  // The source's selection touches its gap, so it is contiguous.
  return InsertBytes(&source.Buffer_, source.PhysOffset(source.SelStart_),
                     source.SelEnd_ - source.SelStart_, UndoEnabled_, IsClipboard());
}

void TEditorBuffer::Undo() {
  if (UndoDeleted_ == 0 && UndoInserted_ == 0) return;
  SelStart_ = Caret_ - UndoInserted_;
  SelEnd_ = Caret_;
  uint16_t kept = UndoDeleted_;
  UndoDeleted_ = UndoInserted_ = 0;
  // The kept bytes stay where they are while the buffer grows, because
  // they no longer count as part of the tail.
  InsertBytes(&Buffer_, Caret_ + GapLen_ - kept, kept, false, true);
}
