#pragma once
// A file open for editing in one of this program's processes is marked by
// a lock file beside it, ".NAME.varno-lock", holding the process id; a
// second process that opens the file sees who has it. A lock whose process
// is gone (a crash, kill -9) counts as free. Where the directory takes no
// new file there is no lock, and no warning.
#include <string>

#include <sys/types.h>

// The process id of another live process that holds path's lock; 0 when
// none does.
pid_t EditLockHolder(const std::string& path);
// Marks path as open in this process, once more for each call; false when
// the lock cannot be made.
bool TakeEditLock(const std::string& path);
// Undoes one TakeEditLock; the last removes the lock file.
void ReleaseEditLock(const std::string& path);
// The lock file's name for path.
std::string EditLockName(const std::string& path);
