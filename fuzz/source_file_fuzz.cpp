// Arbitrary bytes loaded as a source file, edited and saved with the
// editor's own load and save. The outcome is judged against plain string
// rules of its own: a file with no CR and at least one LF is edited with
// CR LF and written back with LF; any other file stays byte for byte.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/editor_buffer.h"
#include "editor/source_file.h"

namespace {

// The files of one fuzzing process, removed when it ends.
class TScratchFiles {
 public:
  TScratchFiles() {
    std::string dir = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string stem = dir + "/varno-source-fuzz-" + std::to_string(::getpid());
    Input = stem + ".ASM";
    Saved = stem + "-saved.ASM";
  }
  ~TScratchFiles() {
    ::unlink(Input.c_str());
    ::unlink(Saved.c_str());
  }
  std::string Input, Saved;
};

const TScratchFiles& Scratch() {
  static const TScratchFiles files;
  return files;
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

std::string TextOf(const TEditorBuffer& editor) {
  const char* bytes = reinterpret_cast<const char*>(editor.Buffer);
  return std::string(bytes, editor.Caret) +
         std::string(bytes + editor.Caret + editor.GapLen, editor.TextLen - editor.Caret);
}

std::string ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  std::ofstream(Scratch().Input, std::ios::binary | std::ios::trunc) << file;

  const bool lfOnlyExpected = file.find('\r') == std::string::npos && file.find('\n') != std::string::npos;
  const std::string textExpected = lfOnlyExpected ? ReplaceAll(file, "\n", "\r\n") : file;
  TLoadResult expected = TLoadResult::Loaded;
  if (size > kMaxBufferSize) expected = TLoadResult::TooLong;
  else if (file.find('\0') != std::string::npos) expected = TLoadResult::Binary;
  else if (textExpected.size() > kMaxBufferSize) expected = TLoadResult::TooLong;

  TEditorBuffer editor(MakeGrowingStorage());
  bool lfOnly = false;
  TLoadResult result = LoadSourceText(editor, Scratch().Input, lfOnly);
  if (result != expected) std::abort();
  if (result != TLoadResult::Loaded) {
    if (editor.TextLen != 0) std::abort();
    return 0;
  }
  if (lfOnly != lfOnlyExpected || TextOf(editor) != textExpected) std::abort();

  // A line break typed where the input's length says, when there is room.
  std::string edited = textExpected;
  uint16_t caret = static_cast<uint16_t>(size % (editor.TextLen + 1u));
  editor.SetSelection(caret, caret, false);
  if (edited.size() + 2 <= kMaxBufferSize) {
    if (!editor.InsertText("\r\n", 2, false)) std::abort();
    edited.insert(caret, "\r\n");
  }
  if (SaveSourceText(editor, Scratch().Saved, lfOnly, false) != TSaveResult::Saved) std::abort();
  if (ReadBack(Scratch().Saved) != (lfOnly ? ReplaceAll(edited, "\r\n", "\n") : edited)) std::abort();
  return 0;
}
