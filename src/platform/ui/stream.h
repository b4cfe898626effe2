#pragma once
// Typed binary streams: little-endian integers, byte strings and records
// that carry a 16-bit type number, so that a reader can build the right
// object from the number it finds. A stream records its first error in
// Status; once an error is set, reads yield zeros and writes are dropped
// until Reset, so a loader can read a whole record and check once.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

enum TStreamStatus : int {
  stOk = 0,
  stError = -1,       // access error: the file could not be read or sought
  stInitError = -2,   // the stream could not be opened
  stReadError = -3,   // read beyond the end of the stream
  stWriteError = -4,  // the stream cannot be written
  stGetError = -5,    // a record of an unregistered or unexpected type
  stPutError = -6,    // an object of an unregistered type was put
};

class TStream;

// An object that can be written as a typed record and built back from one.
class TStreamable {
 public:
  virtual ~TStreamable() = default;
  // The type number under which the object's builder is registered.
  virtual uint16_t StreamType() const = 0;
  // Writes the record's body (the type number is written by Put).
  virtual void Store(TStream& s) const = 0;
};

// Registration of a record type: its number and the function that reads a
// body of that type and builds the object.
struct TStreamRec {
  uint16_t ObjType;
  std::unique_ptr<TStreamable> (*Load)(TStream& s);
};

// Registers rec. False when the number is 0 (it stands for no object) or is
// already taken by another builder; registering the same pair again is fine.
bool RegisterType(const TStreamRec& rec);

class TStream {
 public:
  virtual ~TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  int Status = stOk;
  int32_t ErrorInfo = 0;

  virtual int32_t GetPos() = 0;
  virtual int32_t GetSize() = 0;
  // A position outside 0..GetSize() sets stError and leaves the position;
  // after an error, seeking is ignored like reading.
  virtual void Seek(int32_t pos) = 0;
  // Bytes between the position and the end.
  int32_t Remaining();

  // Fills buf with n bytes. Past the end, or after an error, buf is zeroed,
  // the position stays and (the first time) stReadError is set.
  void Read(void* buf, size_t n);
  void Write(const void* buf, size_t n);

  uint8_t ReadU8();
  uint16_t ReadU16();
  int16_t ReadI16();
  uint32_t ReadU32();
  int32_t ReadI32();
  // n bytes as a string; empty (and stReadError) when fewer remain.
  std::string ReadBytes(size_t n);
  // A length byte followed by that many bytes.
  std::string ReadString();

  void WriteU8(uint8_t v);
  void WriteU16(uint16_t v);
  void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
  void WriteU32(uint32_t v);
  void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
  void WriteBytes(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  // At most 255 bytes; a longer value is cut.
  void WriteString(std::string_view s);

  // Reads a type number and builds the record through its registered
  // builder. Type 0 gives null without error; an unknown type, or a builder
  // that gives null, gives null with stGetError (ErrorInfo = the type
  // number). A builder that hit a damaged body may return what it could
  // read; Status then tells the caller so.
  std::unique_ptr<TStreamable> Get();
  // As Get, but a record of another class than T also counts as stGetError.
  template <class T>
  std::unique_ptr<T> GetAs() {
    std::unique_ptr<TStreamable> obj = Get();
    if (!obj) return nullptr;
    if (auto* typed = dynamic_cast<T*>(obj.get())) {
      obj.release();
      return std::unique_ptr<T>(typed);
    }
    Error(stGetError, obj->StreamType());
    return nullptr;
  }
  // Writes obj's type number and body; null writes type 0. A type that is
  // not registered sets stPutError and writes nothing.
  void Put(const TStreamable* obj);

  // Records an error unless one is already recorded.
  void Error(int code, int32_t info);
  void Reset() {
    Status = stOk;
    ErrorInfo = 0;
  }

 protected:
  TStream() = default;
  // Raw transfer at the position; only called while Status is stOk and,
  // for reads, when n bytes remain. False on an access error.
  virtual bool DoRead(void* buf, size_t n) = 0;
  virtual bool DoWrite(const void* buf, size_t n) = 0;
};

// A stream over bytes in memory, readable and writable; for building files
// and for tests.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string bytes) : Bytes_(std::move(bytes)) {}

  int32_t GetPos() override { return Pos_; }
  int32_t GetSize() override { return static_cast<int32_t>(Bytes_.size()); }
  void Seek(int32_t pos) override;
  const std::string& Bytes() const { return Bytes_; }

 protected:
  bool DoRead(void* buf, size_t n) override;
  bool DoWrite(const void* buf, size_t n) override;

 private:
  std::string Bytes_;
  int32_t Pos_ = 0;
};

// A file opened for reading only, buffered. A file that cannot be opened
// leaves stInitError in Status and behaves as an empty stream.
class TBufStream : public TStream {
 public:
  explicit TBufStream(const std::string& fileName);
  ~TBufStream() override;

  int32_t GetPos() override { return Pos_; }
  int32_t GetSize() override { return Size_; }
  void Seek(int32_t pos) override;

 protected:
  bool DoRead(void* buf, size_t n) override;
  bool DoWrite(const void* buf, size_t n) override;

 private:
  std::FILE* File_ = nullptr;
  int32_t Size_ = 0;
  int32_t Pos_ = 0;
};
