/*
 * Moves integers, strings and typed records between callers and a byte store in memory or in a
 * file. The typed reads and writes go through Read and Write, which check the status and the room
 * and then call the store's DoRead or DoWrite. Get and Put add a type number in front of a body
 * and look it up in one table shared by the whole program, so a type must be registered before its
 * records pass through. The first error sticks, and later transfers do nothing but zero the read
 * buffers.
 */
#include "platform/ui/stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>

#include "platform/dos/dos_text.h"

namespace {

// The map is built on the first call, so a registration made during static initialisation already
// finds it ready.
std::map<uint16_t, TStreamRec>& Registry() {
  static std::map<uint16_t, TStreamRec> types;
  return types;
}

}  // namespace

bool RegisterType(const TStreamRec& rec) {
  if (rec.ObjType == 0 || rec.Load == nullptr) return false;
  // emplace leaves an entry that is already there untouched, so the builder compared below is the
  // one registered first.
  auto [it, inserted] = Registry().emplace(rec.ObjType, rec);
  return inserted || it->second.Load == rec.Load;
}

int32_t TStream::Remaining() {
  return std::max<int32_t>(0, GetSize() - GetPos());
}

void TStream::Error(int code, int32_t info) {
  if (Status != stOk) return;
  Status = code;
  ErrorInfo = info;
}

void TStream::Read(void* buf, size_t n) {
  if (n == 0) return;
  if (Status == stOk && n > static_cast<size_t>(Remaining())) {
    Error(stReadError, GetPos());
  }
  if (Status == stOk && !DoRead(buf, n)) Error(stError, GetPos());
  // Also wipes what a failed DoRead may have left in part of the buffer.
  if (Status != stOk) std::memset(buf, 0, n);
}

void TStream::Write(const void* buf, size_t n) {
  if (n == 0 || Status != stOk) return;
  // Keeps the end position within int32_t; subtracting from the maximum cannot overflow as long as
  // the position is not negative.
  if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max() - GetPos())) {
    Error(stWriteError, GetPos());
    return;
  }
  if (!DoWrite(buf, n)) Error(stWriteError, GetPos());
}

uint8_t TStream::ReadU8() {
  uint8_t b = 0;
  Read(&b, 1);
  return b;
}

uint16_t TStream::ReadU16() {
  uint8_t b[2];
  Read(b, 2);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

int16_t TStream::ReadI16() { return static_cast<int16_t>(ReadU16()); }

uint32_t TStream::ReadU32() {
  uint8_t b[4];
  Read(b, 4);
  // The bytes are widened before shifting, because 0x80 << 24 does not fit a signed int.
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

int32_t TStream::ReadI32() { return static_cast<int32_t>(ReadU32()); }

std::string TStream::ReadBytes(size_t n) {
  // Checked before allocating, so a damaged count cannot ask for more
  // memory than the stream holds.
  if (n > static_cast<size_t>(Remaining())) {
    Error(stReadError, GetPos());
    return {};
  }
  std::string bytes(n, '\0');
  Read(bytes.data(), n);
  if (Status != stOk) return {};
  return bytes;
}

// After an error the length reads as 0, so the result is empty.
std::string TStream::ReadString() { return ReadBytes(ReadU8()); }

void TStream::WriteU8(uint8_t v) { Write(&v, 1); }

void TStream::WriteU16(uint16_t v) {
  uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  Write(b, 2);
}

void TStream::WriteU32(uint32_t v) {
  uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                  static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  Write(b, 4);
}

void TStream::WriteString(std::string_view s) {
  // Cut before the length is written: the cast keeps the low eight bits only, so a length of 300
  // would go out as 44.
  std::string cut = CutString(s, kLineLength);
  WriteU8(static_cast<uint8_t>(cut.size()));
  WriteBytes(cut);
}

std::unique_ptr<TStreamable> TStream::Get() {
  uint16_t type = ReadU16();
  // A failed read also yields 0, so Status tells it apart from a stored null.
  if (Status != stOk || type == 0) return nullptr;
  auto it = Registry().find(type);
  if (it == Registry().end()) {
    Error(stGetError, type);
    return nullptr;
  }
  std::unique_ptr<TStreamable> obj = it->second.Load(*this);
  // If the builder already ran into a read error, that earlier code stays.
  if (!obj) Error(stGetError, type);
  return obj;
}

void TStream::Put(const TStreamable* obj) {
  if (obj == nullptr) {
    WriteU16(0);
    return;
  }
  uint16_t type = obj->StreamType();
  if (!Registry().contains(type)) {
    Error(stPutError, type);
    return;
  }
  WriteU16(type);
  obj->Store(*this);
}

void TMemoryStream::Seek(int32_t pos) {
  if (Status != stOk) return;
  // The end itself is a valid position, which lets a writer append.
  if (pos < 0 || pos > GetSize()) {
    Error(stError, pos);
    return;
  }
  Pos_ = pos;
}

bool TMemoryStream::DoRead(void* buf, size_t n) {
  std::memcpy(buf, Bytes_.data() + Pos_, n);
  Pos_ += static_cast<int32_t>(n);
  return true;
}

bool TMemoryStream::DoWrite(const void* buf, size_t n) {
  // Overwrites in place and grows only past the end: with 10 bytes and position 8, writing 4 gives
  // 12.
  size_t end = static_cast<size_t>(Pos_) + n;
  if (end > Bytes_.size()) Bytes_.resize(end);
  std::memcpy(Bytes_.data() + Pos_, buf, n);
  Pos_ = static_cast<int32_t>(end);
  return true;
}

TBufStream::TBufStream(const std::string& fileName) {
  // "e": close-on-exec, so no child program inherits the handle.
  File_ = std::fopen(fileName.c_str(), "rbe");
  if (File_ == nullptr) {
    Error(stInitError, 0);
    return;
  }
  long size = -1;
  if (std::fseek(File_, 0, SEEK_END) == 0) size = std::ftell(File_);
  // Measuring left the file at its end; it must return to the start to agree with Pos_ = 0.
  if (size < 0 || std::fseek(File_, 0, SEEK_SET) != 0) {
    Error(stError, 0);
    return;
  }
  // Help files are far below 2 GiB; a larger file is read as its first part.
  Size_ = static_cast<int32_t>(
      std::min<long>(size, std::numeric_limits<int32_t>::max()));
}

TBufStream::~TBufStream() {
  if (File_ != nullptr) std::fclose(File_);
}

void TBufStream::Seek(int32_t pos) {
  if (Status != stOk) return;
  if (File_ == nullptr || pos < 0 || pos > Size_ ||
      std::fseek(File_, pos, SEEK_SET) != 0) {
    Error(stError, pos);
    return;
  }
  // Moved only after fseek succeeded, so a refused seek keeps the old position.
  Pos_ = pos;
}

bool TBufStream::DoRead(void* buf, size_t n) {
  if (File_ == nullptr) return false;
  if (std::fread(buf, 1, n, File_) != n) return false;
  Pos_ += static_cast<int32_t>(n);
  return true;
}

// Refusing here makes Write record stWriteError.
bool TBufStream::DoWrite(const void*, size_t) { return false; }
