#pragma once
// Reading a source file into an editor's buffer and writing it back, with
// the LF-only rule of line_ends.h and the ".BAK" copy of the last version.
#include <string>
#include <string_view>

#include "platform/dos/file_identity.h"

class TEditorBuffer;

enum class TLoadResult {
  Loaded,     // also a file that does not exist yet: an empty text
  ReadError,  // cannot be opened or read, or is no plain file
  TooLong,    // more than the buffer holds, after any line-end conversion
  Binary,     // holds NUL bytes
};

// Replaces the editor's text with the file's; the text is empty after any
// failure. lfOnly tells whether the file's line ends were converted;
// identity, when given, receives the identity of the file read.
TLoadResult LoadSourceText(TEditorBuffer& editor, const std::string& path, bool& lfOnly,
                           TFileIdentity* identity = nullptr);

enum class TSaveResult {
  Saved,
  CreateError,  // the file (or a temporary beside it) cannot be created
  WriteError,   // the file on disk is unchanged
};

// Writes the text as the contents of path, converting CR LF back to LF
// when lfOnly; with backup the old file is kept under BackupName(path).
// saved, when given, receives the identity of the file written.
TSaveResult SaveSourceText(const TEditorBuffer& editor, const std::string& path, bool lfOnly,
                           bool backup, TFileIdentity* saved = nullptr);

// The name with its extension replaced by ".BAK".
std::string BackupName(std::string_view path);
