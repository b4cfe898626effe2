#pragma once
// Handle-based file operations for the swap file and the redirection
// files. Every handle is close-on-exec, so a child never inherits one.
// Results: a handle or byte count >= 0, or -errno.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

enum class TOpenMode {
  Read,             // existing file, read only
  Append,           // existing file, written at its end
  Create,           // created or emptied, written
  CreateExclusive,  // a new file, mode 0600, read and written
};

class TFileService {
 public:
  virtual ~TFileService() = default;
  virtual int Open(const std::string& path, TOpenMode mode) = 0;
  // Creates a new file of mode 0600 under a name of the system's choosing
  // in directory (which ends in "/"); path receives the full name.
  virtual int CreateUnique(const std::string& directory, std::string& path) = 0;
  virtual ssize_t Write(int handle, const void* data, size_t length) = 0;
  virtual ssize_t Read(int handle, void* data, size_t length) = 0;
  // Makes the file length bytes long where the file system has the room.
  virtual int Reserve(int handle, off_t length) = 0;
  // The file lies on a network file system.
  virtual bool IsRemote(int handle) = 0;
  virtual int Close(int handle) = 0;
  virtual int Remove(const std::string& path) = 0;
};

TFileService& PosixFileService();

// Writes all of bytes to handle; false when a write fails.
bool WriteAll(TFileService& files, int handle, std::string_view bytes);

// True when handle refers to a terminal.
bool IsTerminal(int handle);
