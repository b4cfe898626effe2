// Random texts with random line ends saved through the editor's save path
// into a scratch directory, over a file that exists or not, has a second
// hard link or not, with and without a backup: the file must read back as
// the text (LF only where the file had LF only), the backup must hold the
// previous contents, and no temporary file may stay behind.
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

// One directory per fuzzing process, removed when it ends.
class TScratchDir {
 public:
  TScratchDir() {
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    Path = base + "/varno-save-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(Path);
  }
  ~TScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  std::string Path;
};

const std::string& ScratchDir() {
  static const TScratchDir dir;
  return dir.Path;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes 0 to 2 become the three kinds of line end, so that short inputs
// reach every mixture of them.
std::string TextFrom(const uint8_t* data, size_t size) {
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    switch (data[i]) {
      case 0: text += "\r\n"; break;
      case 1: text += '\n'; break;
      case 2: text += '\r'; break;
      default: text += static_cast<char>(data[i]);
    }
  }
  return text.substr(0, kMaxBufferSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t flags = data[0];
  const bool exists = flags & 1, secondLink = flags & 2, backup = flags & 4, lfOnly = flags & 8;
  const std::string text = TextFrom(data + 3, size - 3);
  const std::string dir = ScratchDir();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/PROG.ASM", backupPath = dir + "/PROG.BAK";
  const std::string old = "old text\r\n";
  if (exists) {
    std::ofstream(path, std::ios::binary) << old;
    if (secondLink) std::filesystem::create_hard_link(path, dir + "/OTHER.ASM");
  }

  TEditorBuffer editor(MakeGrowingStorage());
  if (!editor.SetCapacity(static_cast<uint32_t>(text.size()))) std::abort();
  std::memcpy(editor.Buffer + editor.Capacity - text.size(), text.data(), text.size());
  editor.SetTextLen(static_cast<uint16_t>(text.size()));
  uint16_t caret = static_cast<uint16_t>((data[1] | data[2] << 8) % (text.size() + 1));
  editor.SetSelection(caret, caret, false);

  TFileIdentity saved;
  if (SaveSourceText(editor, path, lfOnly, backup, &saved) != TSaveResult::Saved) std::abort();
  const std::string expected = lfOnly ? CollapseLineEnds(text, {}) : text;
  if (Read(path) != expected) std::abort();
  if (!(saved == FileIdentityOf(path))) std::abort();
  if (exists && secondLink && Read(dir + "/OTHER.ASM") != expected) std::abort();
  if (std::filesystem::exists(backupPath) != (exists && backup)) std::abort();
  if (exists && backup && Read(backupPath) != old) std::abort();
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find(".varno-") != std::string::npos) std::abort();
  return 0;
}
