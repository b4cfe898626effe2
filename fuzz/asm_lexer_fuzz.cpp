// Arbitrary bytes as one line for the lexer, and as a whole text drawn by
// an editor with syntax colours. The tokens lie in order inside the line
// and a comment ends it; drawing stays inside the buffers wherever the
// caret and the sideways scroll are, and a row drawn from the tokens
// kept from the last time looks exactly as one lexed anew.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "editor/asm_lexer.h"
#include "editor/editor.h"
#include "platform/term/screen_buffer.h"
#include "platform/ui/group.h"

namespace {

void CheckTokens(std::string_view line) {
  std::vector<TAsmSpan> spans(line.size());
  size_t count = LexAsmLine(line, spans.data());
  if (count > line.size()) __builtin_trap();
  size_t last = 0;
  for (size_t k = 0; k < count; ++k) {
    const TAsmSpan& s = spans[k];
    if (s.Start < last || s.End <= s.Start || s.End > line.size() || s.Kind == TAsmToken::Plain) __builtin_trap();
    if (s.Kind == TAsmToken::Comment && (k + 1 != count || s.End != line.size())) __builtin_trap();
    last = s.End;
  }
}

// An editor on a screen of its own.
struct TShownEditor {
  TShownEditor() : Screen{90, 12}, Desk(TRect(0, 0, 90, 12)) {
    Desk.SetState(sfExposed, true);
    Editor = new TEditor(TRect(0, 0, 90, 12), nullptr, nullptr, nullptr, 0xFFF0);
    Desk.Insert(Editor);
    Editor->AsmSource = true;
  }
  ~TShownEditor() {
    Desk.Delete(Editor);
    TView::Destroy(Editor);
  }
  TScreenBuffer Draw() {
    TView::ScreenBuffer = &Screen;
    Editor->DrawView();
    TView::ScreenBuffer = nullptr;
    return Screen;
  }
  TScreenBuffer Screen;
  TGroup Desk;
  TEditor* Editor;
};

bool SameCells(const TScreenBuffer& a, const TScreenBuffer& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (!(a.At(x, y) == b.At(x, y))) return false;
  return true;
}

void DrawColoured(const uint8_t* data, size_t size) {
  TShownEditor shown, other;
  TEditor& e = *shown.Editor;
  size_t n = std::min<size_t>(size, 0xFFF0);
  e.InsertText(data, static_cast<uint16_t>(n), false);
  uint16_t at = n >= 2 ? static_cast<uint16_t>((data[0] | data[1] << 8) % (e.TextLen + 1)) : 0;
  e.SetSelection(at, at, false);
  e.ScrollTo(n >= 3 ? data[2] : 0, 0);
  TScreenBuffer fresh = shown.Draw();
  if (!SameCells(fresh, shown.Draw())) __builtin_trap();
  // A change at the caret: the rows it leaves alone are drawn from what
  // was kept, and must look as when every row is read anew (after another
  // text filled the rows).
  e.InsertText("x", 1, false);
  TScreenBuffer kept = shown.Draw();
  other.Editor->InsertText("; other", 7, false);
  other.Draw();
  if (!SameCells(kept, shown.Draw())) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckTokens(std::string_view(reinterpret_cast<const char*>(data), size));
  DrawColoured(data, size);
  return 0;
}
