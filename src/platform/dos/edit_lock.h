#pragma once
// A file open for editing in one of this program's processes is marked by
// a lock file ".NAME.varno-lock" beside the name it was opened by and,
// where that name leads elsewhere (a symbolic link to it, a link to its
// directory), also beside the file's own name: every name that leads to
// the file finds one of them. The lock holds the process id and the
// file's identity (device and inode), and belongs to the file, not to the
// name: a lock whose file is another than the one the name leads to now
// counts as free, as does one whose process is gone (a crash, kill -9).
// A save that gives the file a new inode renews the locks. Hard links in
// other directories are names the locks do not reach.
//
// Lock files are written new and renamed into place, and read without
// following links: in a shared directory a link may be planted at their
// name. Where the directory takes no new file there is no lock, and no
// warning.
#include <string>

#include <sys/types.h>

// The process id of another live process that holds the lock of the file
// path leads to; 0 when none does.
pid_t EditLockHolder(const std::string& path);
// Marks the file path leads to as open in this process, once more for
// each call; false when no lock can be made.
bool TakeEditLock(const std::string& path);
// After a save of path: its locks name the file as it is now.
void RenewEditLock(const std::string& path);
// Undoes one TakeEditLock of path; the last removes its lock files.
void ReleaseEditLock(const std::string& path);
