#include "platform/dos/edit_lock.h"

#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/dos/file_identity.h"
#include "platform/dos/file_names.h"
#include "platform/dos/file_replace.h"
#include "platform/dos/whole_file.h"

namespace {

constexpr mode_t kLockMode = 0644;  // other users' processes read it too

// What a lock file says: "PID DEVICE INODE".
struct TLock {
  pid_t Holder = 0;
  uint64_t Device = 0, Inode = 0;
};

// The lock files of path: beside the name itself and beside the file's
// own name where the two differ.
std::vector<std::string> LockNamesOf(const std::string& path) {
  std::vector<std::string> names = {HiddenSiblingName(path, "lock")};
  char real[PATH_MAX];
  if (::realpath(path.c_str(), real) && std::string(real) != path) {
    std::string beside = HiddenSiblingName(real, "lock");
    if (beside != names.front()) names.push_back(beside);
  }
  return names;
}

TLock ReadLock(const std::string& lockName) {
  TLock lock;
  std::string bytes;
  long long pid = 0;
  unsigned long long device = 0, inode = 0;
  bool read = ReadFileBytes(lockName, bytes, false) &&
              std::sscanf(bytes.c_str(), "%lld %llu %llu", &pid, &device, &inode) == 3;
  if (read && pid > 0) lock = {static_cast<pid_t>(pid), device, inode};
  return lock;
}

// Signal 0 only tests for existence, and EPERM means the process is there but belongs to another
// user.
bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

bool WriteLock(const std::string& lockName, const TFileIdentity& file) {
  char text[64];
  int length = std::snprintf(text, sizeof text, "%lld %" PRIu64 " %" PRIu64 "\n", static_cast<long long>(::getpid()),
                             file.Device, file.Inode);
  return ReplaceEntry(lockName, std::string_view(text, static_cast<size_t>(length)), kLockMode);
}

// The windows of this process on each path, with the lock files they
// made; a lock file two paths share goes with the last of them.
struct THold {
  int Windows = 0;
  std::vector<std::string> LockNames;
};

std::map<std::string, THold>& Holds() {
  static std::map<std::string, THold> holds;
  return holds;
}

std::map<std::string, int>& LockUsers() {
  static std::map<std::string, int> users;
  return users;
}

}  // namespace

pid_t EditLockHolder(const std::string& path) {
  TFileIdentity file = FileIdentityOf(path);
  for (const std::string& lockName : LockNamesOf(path)) {
    TLock lock = ReadLock(lockName);
    if (lock.Holder != 0 && lock.Holder != ::getpid() && Alive(lock.Holder) && file.Exists &&
        lock.Device == file.Device && lock.Inode == file.Inode)
      return lock.Holder;
  }
  return 0;
}

bool TakeEditLock(const std::string& path) {
  THold& hold = Holds()[path];
  if (hold.Windows == 0) {
    TFileIdentity file = FileIdentityOf(path);
    for (const std::string& lockName : LockNamesOf(path)) {
      int& users = LockUsers()[lockName];
      if (users > 0 || WriteLock(lockName, file)) {
        ++users;
        hold.LockNames.push_back(lockName);
      } else {
        LockUsers().erase(lockName);
      }
    }
    if (hold.LockNames.empty()) {
      Holds().erase(path);
      return false;
    }
  }
  ++hold.Windows;
  return true;
}

void RenewEditLock(const std::string& path) {
  auto it = Holds().find(path);
  if (it == Holds().end()) return;
  TFileIdentity file = FileIdentityOf(path);
  for (const std::string& lockName : it->second.LockNames) WriteLock(lockName, file);
}

void ReleaseEditLock(const std::string& path) {
  auto it = Holds().find(path);
  if (it == Holds().end() || --it->second.Windows > 0) return;
  for (const std::string& lockName : it->second.LockNames) {
    if (--LockUsers()[lockName] > 0) continue;
    LockUsers().erase(lockName);
    if (ReadLock(lockName).Holder == ::getpid()) ::unlink(lockName.c_str());
  }
  Holds().erase(it);
}
