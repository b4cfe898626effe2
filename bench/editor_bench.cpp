// Editing costs in a small and in a nearly full text, plain and with the
// syntax colours of an assembler source, the cost of drawing the whole
// view, and the terminal output of one typed character on a full screen.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "editor/editor.h"
#include "editor/test_desk.h"
#include "platform/term/frame_renderer.h"
#include "platform/term/terminfo_caps.h"
#include "platform/ui/window.h"

namespace {

class TBenchEditor : public TEditor {
 public:
  explicit TBenchEditor(const TRect& r) : TEditor(r, nullptr, nullptr, nullptr, MakeGrowingStorage()) {}
};

// An editor filling an 80x25 screen, holding size bytes of 79-column
// lines, with the caret in the middle of the text; with coloured, an
// assembler source in syntax colours.
class TEditorScene {
 public:
  explicit TEditorScene(size_t size, bool coloured = false) {
    TView::ScreenBuffer = &Screen;
    Desk.SetState(sfExposed, true);
    Window = new TWindow(TRect(0, 0, 80, 25), "Bench", wnNoNumber);
    Editor = new TBenchEditor(TRect(1, 1, 79, 24));
    Window->Insert(Editor);
    Desk.Insert(Window);
    Window->Select();
    Editor->AsmSource = coloured;
    std::string text;
    while (text.size() < size) {
      std::string line = "        mov     ax, word ptr [bx+si+" + std::to_string(text.size()) + "]";
      line.resize(79, ';');
      text += line + "\r\n";
    }
    text.resize(size);
    Editor->SetCapacity(static_cast<uint32_t>(text.size()));
    std::memcpy(Editor->Buffer + Editor->Capacity - text.size(), text.data(), text.size());
    Editor->SetTextLen(static_cast<uint16_t>(text.size()));
    Caret(Editor->LineStart(static_cast<uint16_t>(size / 2)) + 40);
  }
  ~TEditorScene() {
    Desk.Delete(Window);
    TView::Destroy(Window);
    TView::ScreenBuffer = nullptr;
  }
  void Key(uint16_t keyCode) {
    TEvent event;
    event.What = evKeyDown;
    event.KeyDown.KeyCode = keyCode;
    Desk.HandleEvent(event);
  }
  void Caret(uint16_t p) { Editor->SetCaret(p, 0); }
  // Where the program would put the terminal's cursor.
  void PlaceCursor() {
    TPoint at = Editor->MakeGlobal(Editor->Cursor);
    Screen.CursorX = at.x;
    Screen.CursorY = at.y;
    Screen.Cursor = TCursorShape::Underline;
  }

  TScreenBuffer Screen{80, 25};
  TTestDesk Desk;
  TWindow* Window;
  TBenchEditor* Editor;
};

// The typed text is taken out again now and then, outside the timing, so
// the text keeps its size and the caret stays inside the view.
constexpr int Batch = 32;

void BM_TypeCharacter(benchmark::State& state) {
  TEditorScene scene(state.range(0), state.range(1) != 0);
  uint16_t start = scene.Editor->Caret;
  int typed = 0;
  for (auto _ : state) {
    scene.Key('x');
    if (++typed == Batch) {
      state.PauseTiming();
      scene.Editor->SetSelection(start, start + typed, false);
      scene.Editor->DeleteSelection();
      scene.Caret(start);
      typed = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_TypeCharacter)->ArgNames({"size", "coloured"})->ArgsProduct({{1000, 65000}, {0, 1}});

// The whole view drawn again: scrolled sideways by a column (the rows show
// the lines they showed, as on typing past the right edge), or by a page
// (every row shows another line, as the first frame of a file does).
void BM_RedrawView(benchmark::State& state) {
  TEditorScene scene(65000, state.range(0) != 0);
  bool sideways = state.range(1) != 0;
  bool there = false;
  for (auto _ : state) {
    there = !there;
    if (sideways) scene.Editor->ScrollTo(there ? 1 : 0, scene.Editor->ScrollPos.Y);
    else scene.Editor->ScrollTo(0, there ? 400 : 0);
  }
}
BENCHMARK(BM_RedrawView)->ArgNames({"coloured", "sideways"})->ArgsProduct({{0, 1}, {0, 1}});

void BM_MoveCaretOneLine(benchmark::State& state) {
  TEditorScene scene(state.range(0));
  bool down = true;
  for (auto _ : state) {
    scene.Key(down ? kbDown : kbUp);
    down = !down;
  }
}
BENCHMARK(BM_MoveCaretOneLine)->Arg(1000)->Arg(65000);

void BM_DeleteCharacter(benchmark::State& state) {
  TEditorScene scene(state.range(0));
  uint16_t start = scene.Editor->Caret;
  std::string kept(Batch, ';');
  int deleted = 0;
  for (auto _ : state) {
    scene.Key(kbDel);
    if (++deleted == Batch) {
      state.PauseTiming();
      scene.Caret(start);
      scene.Editor->InsertText(kept.data(), static_cast<uint16_t>(kept.size()), false);
      scene.Caret(start);
      deleted = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_DeleteCharacter)->Arg(1000)->Arg(65000);

// Bytes sent to an xterm for one typed character, after the full screen
// has been drawn once: at the end of a line only the new cell changes, in
// the middle the rest of the line moves right.
void BM_TerminalBytesPerTypedCharacter(benchmark::State& state) {
  auto caps = TTerminfoCaps::Load("xterm-256color", -1);
  if (!caps) {
    state.SkipWithError("no terminfo entry for xterm-256color");
    return;
  }
  bool atLineEnd = state.range(0) != 0;
  TEditorScene scene(65000);
  TEditor& editor = *scene.Editor;
  uint16_t line = editor.LineStart(editor.Caret);
  scene.Caret(line + 30);
  if (atLineEnd) editor.DeleteRange(editor.Caret, editor.LineEnd(editor.Caret), false);
  scene.Caret(atLineEnd ? line + 30 : line + 10);
  TFrameRenderer renderer(*caps);
  std::string out;
  size_t bytes = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (frames > 0) scene.Key(kbBack);  // back to the same screen each time
    scene.PlaceCursor();
    renderer.Render(scene.Screen, 80, 25, out);
    out.clear();
    state.ResumeTiming();
    scene.Key('x');
    scene.PlaceCursor();
    renderer.Render(scene.Screen, 80, 25, out);
    bytes += out.size();
    ++frames;
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes) / frames);
}
BENCHMARK(BM_TerminalBytesPerTypedCharacter)->ArgName("atLineEnd")->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
