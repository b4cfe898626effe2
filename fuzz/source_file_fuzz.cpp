// Arbitrary bytes loaded as a source file: the text in the buffer must be
// the file (with CR before each LF of an LF-only file), within the limit,
// and writing it back from any caret position must give the file again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/editor_buffer.h"
#include "editor/line_ends.h"
#include "editor/source_file.h"

namespace {

// One file per fuzzing process, removed when it ends.
class TScratchFile {
 public:
  TScratchFile() {
    std::string dir = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    Path = dir + "/varno-source-fuzz-" + std::to_string(::getpid()) + ".ASM";
  }
  ~TScratchFile() { ::unlink(Path.c_str()); }
  std::string Path;
};

const std::string& ScratchFile() {
  static const TScratchFile file;
  return file.Path;
}

std::string TextOf(const TEditorBuffer& editor) {
  const char* bytes = reinterpret_cast<const char*>(editor.Buffer);
  return std::string(bytes, editor.Caret) +
         std::string(bytes + editor.Caret + editor.GapLen, editor.TextLen - editor.Caret);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc) << file;

  TEditorBuffer editor(MakeGrowingStorage());
  bool lfOnly = false;
  TLoadResult result = LoadSourceText(editor, ScratchFile(), lfOnly);
  if (result != TLoadResult::Loaded) {
    if (editor.TextLen != 0) std::abort();
    if (result == TLoadResult::Binary && std::memchr(data, 0, size) == nullptr) std::abort();
    return 0;
  }
  if (lfOnly != HasLfOnlyLineEnds(data, size)) std::abort();
  std::string text = TextOf(editor);
  if (text.size() > MaxBufferSize) std::abort();
  if (lfOnly ? CollapseLineEnds(text, {}) != file : text != file) std::abort();

  // The two halves around the gap, split where the input's length says.
  uint16_t caret = static_cast<uint16_t>(size % (editor.TextLen + 1u));
  editor.SetSelection(caret, caret, false);
  const char* bytes = reinterpret_cast<const char*>(editor.Buffer);
  std::string_view before(bytes, editor.Caret);
  std::string_view after(bytes + editor.Caret + editor.GapLen, editor.TextLen - editor.Caret);
  std::string written = lfOnly ? CollapseLineEnds(before, after) : std::string(before) + std::string(after);
  if (written != file) std::abort();
  return 0;
}
