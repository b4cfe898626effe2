// The image in extended memory: one block, each piece moved with one
// request at the running offset.
#include "exec/swap_target.h"

namespace {

constexpr uint64_t kParagraphsPerKilobyte = 1024 / 16;

// Owns the handle until Release. Writing and reading share one running offset, so the whole image
// goes out first, then StartReading rewinds and the pieces come back from the start.
class TXmsSwapTarget final : public TSwapTarget {
 public:
  TXmsSwapTarget(TXmsManager& xms, uint16_t handle) : Xms_(xms), Handle_(handle) {}
  ~TXmsSwapTarget() override { Release(); }

  int Kind() const override { return swXms; }

  bool Write(const uint8_t* data, size_t length) override {
    if (!Xms_.MoveTo(Handle_, Offset_, data, length)) return false;
    Offset_ += length;
    return true;
  }
  bool FinishWriting() override { return true; }
  bool StartReading() override {
    Offset_ = 0;
    return true;
  }
  bool Read(uint8_t* data, size_t length) override {
    if (!Xms_.MoveFrom(Handle_, Offset_, data, length)) return false;
    Offset_ += length;
    return true;
  }
  void Release() override {
    // The flag lets the destructor follow an explicit Release without freeing the handle twice.
    if (Allocated_) Xms_.Free(Handle_);
    Allocated_ = false;
  }

 private:
  TXmsManager& Xms_;
  uint16_t Handle_;
  bool Allocated_ = true;
  uint64_t Offset_ = 0;
};

}  // namespace

std::unique_ptr<TSwapTarget> MakeXmsSwapTarget(TXmsManager& xms, uint64_t paragraphs) {
  if (!xms.Installed()) return nullptr;
  // Rounded up, so a partly used kilobyte still gets its room: 64 paragraphs give 1, 65 give (65 +
  // 63) / 64 = 2.
  uint64_t kilobytes = (paragraphs + kParagraphsPerKilobyte - 1) / kParagraphsPerKilobyte;
  uint16_t handle;
  // The range is tested before the cast, which would otherwise drop the high bits and request too
  // small a block.
  if (kilobytes > UINT32_MAX || !xms.Allocate(static_cast<uint32_t>(kilobytes), handle)) return nullptr;
  return std::make_unique<TXmsSwapTarget>(xms, handle);
}
