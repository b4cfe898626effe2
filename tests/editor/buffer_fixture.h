#pragma once
// Helpers for tests of the editor's text: loading, reading back, checking
// the buffer's invariants, recording a bare buffer's reports and the
// editor dialog hook's calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_buffer.h"
#include "editor/editor_dialog.h"
#include "editor/editor_links.h"

// Puts text into the editor the way a file is read: at the end of the
// buffer, then SetTextLen.
inline bool LoadText(TEditorBuffer& editor, std::string_view text) {
  if (!editor.SetCapacity(static_cast<uint32_t>(text.size()))) return false;
  std::memcpy(editor.Buffer + editor.Capacity - text.size(), text.data(), text.size());
  editor.SetTextLen(static_cast<uint16_t>(text.size()));
  return true;
}

inline std::string TextOf(const TEditorBuffer& editor) {
  const char* bytes = reinterpret_cast<const char*>(editor.Buffer);
  return std::string(bytes, editor.Caret) +
         std::string(bytes + editor.Caret + editor.GapLen, editor.TextLen - editor.Caret);
}

inline std::string SelectedText(const TEditorBuffer& editor) {
  return TextOf(editor).substr(editor.SelStart, editor.SelEnd - editor.SelStart);
}

// The bytes kept for undo at the end of the gap.
inline std::string KeptText(const TEditorBuffer& editor) {
  const char* bytes = reinterpret_cast<const char*>(editor.Buffer);
  return std::string(bytes + editor.Caret + editor.GapLen - editor.UndoDeleted, editor.UndoDeleted);
}

// The caret's line and column computed from the text alone.
inline TEditorPoint CaretPosIn(const std::string& text, size_t caret) {
  size_t start = 0;
  int16_t line = 0;
  for (size_t i = 0; i < caret; ++i) {
    if (text[i] == '\r') {
      ++line;
      start = i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
    }
  }
  int column = 0;
  for (size_t i = start; i < caret; ++i) column = (text[i] == '\t' ? column | 7 : column) + 1;
  return {static_cast<int16_t>(std::min(column, INT16_MAX)), line};
}

inline testing::AssertionResult HoldsInvariants(const TEditorBuffer& e) {
  std::string text = TextOf(e);
  auto fail = [&](const char* what) {
    return testing::AssertionFailure() << what << " (caret " << e.Caret << ", sel " << e.SelStart
                                       << ".." << e.SelEnd << ", len " << e.TextLen << ")";
  };
  if (e.TextLen + e.GapLen != e.Capacity) return fail("TextLen + GapLen != Capacity");
  if (e.UndoDeleted > e.GapLen) return fail("UndoDeleted > GapLen");
  if (e.UndoInserted > e.Caret) return fail("UndoInserted > Caret");
  if (!(e.SelStart <= e.SelEnd && e.SelEnd <= e.TextLen)) return fail("selection out of order");
  if (e.Caret != e.SelStart && e.Caret != e.SelEnd) return fail("caret not at a selection end");
  if (uint32_t{e.TextLen} + e.UndoDeleted > kMaxBufferSize) return fail("over the limit");
  TEditorPoint pos = CaretPosIn(text, e.Caret);
  if (!(e.CaretPos == pos)) return fail("CaretPos wrong");
  int lines = 1;
  for (char c : text) lines += c == '\r';
  if (e.Extent.Y != lines || e.Extent.X != kMaxLineWidth) return fail("Extent wrong");
  return testing::AssertionSuccess();
}

// A view for a bare buffer: counts the reports of a change without room.
class TBufferFullRecorder : public TBufferLink {
 public:
  explicit TBufferFullRecorder(TEditorBuffer& buffer) { buffer.SetLink(this); }
  void Update(uint8_t) override {}
  void UpdateLines(int, int) override {}
  int16_t VisibleRows() const override { return 1; }
  void BufferFull() override { ++Reports; }
  int Reports = 0;
};

// Installs a hook that records every case and answers cmCancel.
class DialogRecorder {
 public:
  DialogRecorder() {
    Active() = this;
    Saved_ = EditorDialog;
    EditorDialog = [](int16_t dialog, void*) -> uint16_t {
      Active()->Cases.push_back(dialog);
      return DefaultEditorDialog(dialog, nullptr);
    };
  }
  ~DialogRecorder() {
    EditorDialog = Saved_;
    Active() = nullptr;
  }
  std::vector<int16_t> Cases;

 private:
  static DialogRecorder*& Active() {
    static DialogRecorder* active = nullptr;
    return active;
  }
  TEditorDialog Saved_;
};
