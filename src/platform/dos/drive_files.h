#pragma once
// The file operations of a host directory that a DOS machine sees as its
// drive: plain files opened for reading, writing or both, positioned
// reads and writes, and the directory operations DOS offers. Anything
// that is not a plain file or a directory (a FIFO, a device) is refused,
// so that no operation can wait for another process. Results: a handle,
// count or position >= 0, or -errno.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

enum class TDriveAccess { Read, Write, ReadWrite };

struct TDriveFacts {
  bool Directory = false;
  bool ReadOnly = false;  // this user may not write it
  int64_t Size = 0;
  int64_t Time = 0;       // modification time, seconds since 1970
};

class TDriveFiles {
 public:
  virtual ~TDriveFiles() = default;
  virtual int Open(const std::string& path, TDriveAccess access) = 0;
  // A new file, or an existing one emptied; open for reading and writing.
  virtual int Create(const std::string& path) = 0;
  virtual ssize_t Read(int handle, void* data, size_t length) = 0;
  virtual ssize_t Write(int handle, const void* data, size_t length) = 0;
  // origin 0 from the start, 1 from the current position, 2 from the end.
  virtual int64_t Seek(int handle, int64_t offset, int origin) = 0;
  // Ends the file at the current position (or lengthens it to there).
  virtual int Truncate(int handle) = 0;
  virtual int Close(int handle) = 0;

  virtual int Facts(const std::string& path, TDriveFacts& facts) = 0;
  virtual int SetReadOnly(const std::string& path, bool readOnly) = 0;
  virtual int Remove(const std::string& path) = 0;
  // Fails with EEXIST when to exists.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int MakeDirectory(const std::string& path) = 0;
  virtual int RemoveDirectory(const std::string& path) = 0;
};

TDriveFiles& PosixDriveFiles();
