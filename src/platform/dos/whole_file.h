#pragma once
// A small file read in one piece, and a file replaced so that a failed
// write never destroys it: the new bytes go to a temporary file beside the
// target, which takes the target's place only once it is complete.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class TReadStatus {
  Read,
  Missing,   // no file of that name
  OpenFailed,  // exists but cannot be opened, or is no plain file
  Refused,   // the placement callback had no room for it
  ReadFailed,
};

// Opens path, asks place(size) where its bytes go (null refuses) and reads
// them there in one block.
TReadStatus ReadWholeFile(const std::string& path,
                          const std::function<uint8_t*(uint64_t size)>& place);

enum class TReplaceStatus {
  Replaced,
  CreateFailed,  // no temporary file (directory not writable), or the target is read-only
  WriteFailed,   // the target is unchanged
};

// Writes parts one after another as the new contents of path. When
// backupPath is not empty, the old file is kept under that name first
// (an old backup is deleted); a failed backup does not stop the save.
// A new file gets the usual permissions, a replaced one keeps its own.
TReplaceStatus ReplaceWholeFile(const std::string& path,
                                const std::vector<std::string_view>& parts,
                                const std::string& backupPath);
