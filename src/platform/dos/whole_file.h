#pragma once
// A small file read in one piece.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/dos/file_identity.h"

enum class TReadStatus {
  Read,
  Missing,   // no file of that name
  OpenFailed,  // exists but cannot be opened, or is no plain file
  Refused,   // the placement callback had no room for it
  ReadFailed,
};

// Opens path, asks place(size) where its bytes go (null refuses) and reads
// them there in one block. identity, when given, receives the identity of
// the file that was read.
TReadStatus ReadWholeFile(const std::string& path, const std::function<uint8_t*(uint64_t size)>& place,
                          TFileIdentity* identity = nullptr);

// The whole contents of a plain file; false when it cannot be read.
// With followLinks false, a symbolic link at path is not read through
// (for the program's own files, where a link may have been planted).
bool ReadFileBytes(const std::string& path, std::string& bytes, bool followLinks = true);
