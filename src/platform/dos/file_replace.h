#pragma once
// A file replaced so that a failed or interrupted write never destroys it.
//
// Where that keeps everything the user relies on, the new bytes go to a
// temporary file beside the target that takes the target's place only once
// it is complete and on disk; it carries the old file's mode and extended
// attributes (user.*, the POSIX ACL, security labels, and trusted.* for
// root), and none the directory would give a new file. Where a new file
// would lose something, the file is written in place instead, after its
// backup is complete: when it has other hard links, belongs to another
// owner or group than a new file would, lies in a directory this user
// cannot write to, or has an extended attribute this user cannot set on a
// new file. A symbolic link stays a link, and a dangling one gets its
// target created.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/file_identity.h"

enum class TReplaceStatus {
  Replaced,
  CreateFailed,  // no temporary file (directory not writable), or the target is read-only
  WriteFailed,   // the target is unchanged
};

// Writes parts one after another as the new contents of path. When
// backupPath is not empty, the old contents are kept under that name first
// (by a second hard link, or a copy where links are refused); a failed
// backup does not stop the save. A new file gets the usual permissions, a
// replaced one keeps its own. Temporary files an interrupted save of the
// same name left behind are removed. saved, when given, receives the
// identity of the file after a successful save.
TReplaceStatus ReplaceWholeFile(const std::string& path, const std::vector<std::string_view>& parts,
                                const std::string& backupPath, TFileIdentity* saved = nullptr);

// A small file of the program's own beside a user's (a lock): bytes, with
// the given mode, take the place of whatever entry is named name, at once
// and whole. A link planted at the name is replaced, never followed.
bool ReplaceEntry(const std::string& name, std::string_view bytes, mode_t mode);
