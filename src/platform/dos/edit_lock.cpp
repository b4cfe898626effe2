#include "platform/dos/edit_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>

#include "platform/dos/file_names.h"
#include "platform/dos/file_replace.h"
#include "platform/dos/whole_file.h"

namespace {

pid_t RecordedHolder(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(EditLockName(path), bytes)) return 0;
  char* end = nullptr;
  long pid = std::strtol(bytes.c_str(), &end, 10);
  return pid > 0 && end != bytes.c_str() ? static_cast<pid_t>(pid) : 0;
}

bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Windows of this process on each locked file: the lock goes with the last.
std::map<std::string, int>& Holds() {
  static std::map<std::string, int> holds;
  return holds;
}

}  // namespace

std::string EditLockName(const std::string& path) { return HiddenSiblingName(path, "lock"); }

pid_t EditLockHolder(const std::string& path) {
  pid_t holder = RecordedHolder(path);
  return holder != 0 && holder != ::getpid() && Alive(holder) ? holder : 0;
}

bool TakeEditLock(const std::string& path) {
  int& holds = Holds()[path];
  if (holds == 0) {
    std::string pid = std::to_string(::getpid()) + "\n";
    if (ReplaceWholeFile(EditLockName(path), {pid}, "") != TReplaceStatus::Replaced) {
      Holds().erase(path);
      return false;
    }
  }
  ++holds;
  return true;
}

void ReleaseEditLock(const std::string& path) {
  auto it = Holds().find(path);
  if (it == Holds().end() || --it->second > 0) return;
  Holds().erase(it);
  if (RecordedHolder(path) == ::getpid()) ::unlink(EditLockName(path).c_str());
}
