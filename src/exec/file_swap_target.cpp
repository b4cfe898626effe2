// The image in a swap file of mode 0600, reserved in full before anything
// is written, so a full disk shows before the IDE has given anything up.
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "exec/swap_target.h"
#include "platform/dos/file_names.h"

namespace {

constexpr size_t kPiece = 0x800 * 16;         // 32 KB
constexpr size_t kLargestLastPiece = 0x900 * 16;  // a remainder below this goes at once

// Owns the handle and the file behind it. The calls go Write, FinishWriting, StartReading, Read;
// the destructor then removes the file unless Keep has emptied Path_.
class TFileSwapTarget final : public TSwapTarget {
 public:
  TFileSwapTarget(TFileService& files, int handle, std::string path)
      : Files_(files), Handle_(handle), Path_(std::move(path)) {}
  ~TFileSwapTarget() override { Release(); }

  int Kind() const override { return swFile; }

  bool Write(const uint8_t* data, size_t length) override {
    return InPieces(length, [&](size_t n) {
      // A short count is a failure too, as when a disk fills up in the middle of a piece.
      bool whole = Files_.Write(Handle_, data, n) == static_cast<ssize_t>(n);
      data += n;
      return whole;
    });
  }
  bool FinishWriting() override { return CloseFile(); }
  bool StartReading() override {
    // Handle_ is overwritten here, so FinishWriting must have closed the writing handle first.
    Handle_ = Files_.Open(Path_, TOpenMode::Read);
    return Handle_ >= 0;
  }
  bool Read(uint8_t* data, size_t length) override {
    return InPieces(length, [&](size_t n) {
      bool whole = Files_.Read(Handle_, data, n) == static_cast<ssize_t>(n);
      data += n;
      return whole;
    });
  }
  void Release() override {
    CloseFile();
    if (!Path_.empty()) Files_.Remove(Path_);
    Path_.clear();
  }
  std::string Keep() override {
    CloseFile();
    std::string kept = SplitPath(Path_).Dir + "varno-texte-" + std::to_string(::getpid()) + ".swap";
    // The new name is in the same directory, so the rename needs no copying. If it fails, the file
    // survives under its old name, which is returned instead.
    if (std::rename(Path_.c_str(), kept.c_str()) != 0) kept = Path_;
    Path_.clear();
    return kept;
  }

 private:
  // Moves 32768 bytes at a time until fewer than 36864 are left: 70000 goes as 32768, 32768 and
  // 4464, while 35000 goes in one call. Stops at the first piece that fails.
  template <typename Move>
  static bool InPieces(size_t length, Move move) {
    while (length > 0) {
      size_t n = length < kLargestLastPiece ? length : kPiece;
      if (!move(n)) return false;
      length -= n;
    }
    return true;
  }

  bool CloseFile() {
    if (Handle_ < 0) return true;
    int result = Files_.Close(Handle_);
    // Cleared even when Close fails, so a later Release does not close the same number twice.
    Handle_ = -1;
    return result == 0;
  }

  TFileService& Files_;
  int Handle_;
  std::string Path_;
};

}  // namespace

std::unique_ptr<TSwapTarget> MakeFileSwapTarget(TFileService& files, int mode, const std::string& swapFileName,
                                                uint64_t paragraphs) {
  std::string path = swapFileName;
  int handle = (mode & swUniqueName) ? files.CreateUnique(swapFileName, path)
                                     : files.Open(swapFileName, TOpenMode::CreateExclusive);
  if (handle < 0) return nullptr;
  // Built before the reservation, so that its destructor closes and removes the file when Reserve
  // fails.
  auto target = std::make_unique<TFileSwapTarget>(files, handle, path);
  // A paragraph is 16 bytes, so 4096 paragraphs reserve 65536. With swCheckNet a remote file is
  // not reserved.
  bool preExtend = paragraphs > 0 && !((mode & swCheckNet) && files.IsRemote(handle));
  if (preExtend && files.Reserve(handle, static_cast<off_t>(paragraphs * 16)) != 0) return nullptr;
  return target;
}
