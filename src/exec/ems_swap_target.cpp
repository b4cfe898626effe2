// The image in expanded memory: logical pages of 16 KB, mapped one after
// the other into physical page 0 of the page frame.
#include <algorithm>
#include <cstring>

#include "exec/swap_target.h"

namespace {

constexpr int kMinimumVersion = 0x30;
constexpr uint64_t kParagraphsPerPage = kEmsPageSize / 16;

class TEmsSwapTarget final : public TSwapTarget {
 public:
  TEmsSwapTarget(TEmsManager& ems, uint16_t handle) : Ems_(ems), Handle_(handle) {}
  ~TEmsSwapTarget() override { Release(); }

  int Kind() const override { return swEms; }

  bool Write(const uint8_t* data, size_t length) override {
    return Transfer(length, [&](uint8_t* frame, size_t n) {
      memcpy(frame, data, n);
      data += n;
    });
  }
  bool FinishWriting() override { return Ems_.Unmap(Handle_); }
  bool StartReading() override {
    NextPage_ = 0;
    Position_ = kEmsPageSize;
    return true;
  }
  bool Read(uint8_t* data, size_t length) override {
    return Transfer(length, [&](const uint8_t* frame, size_t n) {
      memcpy(data, frame, n);
      data += n;
    });
  }
  void Release() override {
    if (Allocated_) Ems_.Release(Handle_);
    Allocated_ = false;
  }

 private:
  // Steps through the stream, mapping the next logical page whenever the
  // current one is used up.
  template <typename Copy>
  bool Transfer(size_t length, Copy copy) {
    while (length > 0) {
      if (Position_ == kEmsPageSize) {
        if (!Ems_.Map(Handle_, NextPage_++)) return false;
        Position_ = 0;
      }
      size_t n = std::min(length, kEmsPageSize - Position_);
      copy(Ems_.PageFrame() + Position_, n);
      Position_ += n;
      length -= n;
    }
    return true;
  }

  TEmsManager& Ems_;
  uint16_t Handle_;
  bool Allocated_ = true;
  uint32_t NextPage_ = 0;
  size_t Position_ = kEmsPageSize;  // a full page, so the first write maps page 0
};

}  // namespace

std::unique_ptr<TSwapTarget> MakeEmsSwapTarget(TEmsManager& ems, uint64_t paragraphs) {
  if (!ems.Present() || ems.Status() != 0 || ems.Version() < kMinimumVersion || !ems.PageFrame()) return nullptr;
  uint64_t pages = (paragraphs + kParagraphsPerPage - 1) / kParagraphsPerPage;
  uint16_t handle;
  if (pages > UINT32_MAX || !ems.Allocate(static_cast<uint32_t>(pages), handle)) return nullptr;
  return std::make_unique<TEmsSwapTarget>(ems, handle);
}
