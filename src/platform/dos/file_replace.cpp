#include "platform/dos/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/dos/file_attributes.h"
#include "platform/dos/file_handle.h"
#include "platform/dos/file_names.h"
#include "platform/dos/system_call.h"
#include "platform/dos/whole_file.h"

namespace {

// Temporary files are hidden siblings ".NAME.varno-XXXXXX" of the file
// they stand for, so that the next save of that name finds what an
// interrupted one left behind, and nothing else.
constexpr std::string_view kTempPattern = "XXXXXX";
constexpr int kMaxLinkDepth = 40;

// The file the name designates, through symbolic links, so that a link
// stays a link after the save; for a dangling link the missing file it
// points to, which the save creates. Empty for a loop of links.
std::string ResolvedTarget(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved)) return resolved;
  std::string name = path;
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat info;
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    char to[PATH_MAX];
    ssize_t n = ::readlink(name.c_str(), to, sizeof to);
    if (n <= 0 || static_cast<size_t>(n) == sizeof to) return name;
    std::string next(to, static_cast<size_t>(n));
    name = next.starts_with('/') ? next : SplitPath(name).Dir + next;
  }
  return {};
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

gid_t NewFileGroup(const std::string& dir) {
  struct stat info;
  if (::stat(dir.c_str(), &info) == 0 && (info.st_mode & S_ISGID)) return info.st_gid;
  return ::getegid();
}

// A new file in the old one's place would lose something the user relies
// on: another name of the file, its owner or group, or the file itself
// where the directory cannot take a new one.
bool MustWriteInPlace(const std::string& dir, const struct stat& info) {
  return info.st_nlink > 1 || info.st_uid != ::geteuid() || info.st_gid != NewFileGroup(dir) ||
         ::access(dir.c_str(), W_OK) != 0;
}

void SyncDirectory(const std::string& dir) {
  int fd = RetriedOnInterrupt([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Stands beside a file while it is written in place: found at the next
// save, it says that the file may be cut off, and must not become the
// backup in place of a complete one. It goes only once the file is whole
// again, so that a later save killed before it wrote still finds it.
constexpr std::string_view kInPlaceMark = "partly";

std::string InPlaceMark(const std::string& target) { return HiddenSiblingName(target, kInPlaceMark); }

void RemoveLeftovers(const std::string& path) {
  TPathParts place = SplitPath(path);
  DIR* dir = ::opendir(place.OpenableDir().c_str());
  if (!dir) return;
  std::string prefix = SplitPath(HiddenSiblingName(path, "")).Name;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.size() == prefix.size() + kTempPattern.size() && name.starts_with(prefix) &&
        name.substr(prefix.size()) != kInPlaceMark)
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// A new temporary file beside path, named in temporary; -1 when the
// directory takes none.
int CreateTemporary(const std::string& path, std::string& temporary) {
  temporary = HiddenSiblingName(path, kTempPattern);
  return RetriedOnInterrupt([&] { return ::mkostemp(temporary.data(), O_CLOEXEC); });
}

// Gives the temporary file its mode and parts, complete and on disk, and
// closes it; a failure removes it.
bool FillTemporary(THandle& handle, const std::string& temporary, mode_t mode,
                   const std::vector<std::string_view>& parts) {
  bool written = ::fchmod(handle.Get(), mode) == 0;
  for (std::string_view part : parts) written = written && WriteFully(handle.Get(), part);
  written = written && ::fsync(handle.Get()) == 0;
  written = handle.Close() && written;
  if (!written) ::unlink(temporary.c_str());
  return written;
}

// Moves a complete temporary file to name; nothing is left when that fails.
bool Install(const std::string& temporary, const std::string& name) {
  if (::rename(temporary.c_str(), name.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

// The backup gets a second name of the old file: nothing is copied and the
// old file stays where it is while the new one is written.
bool LinkBackup(const std::string& target, const std::string& backupPath) {
  std::string temporary = HiddenSiblingName(backupPath, "linked");
  ::unlink(temporary.c_str());
  if (::link(target.c_str(), temporary.c_str()) != 0) return false;
  bool installed = Install(temporary, backupPath);
  // rename() keeps both names when the backup already is this very file.
  ::unlink(temporary.c_str());
  return installed;
}

// An older backup is replaced only by a complete copy.
void CopyBackup(std::string_view oldBytes, mode_t mode, const std::string& backupPath) {
  std::string temporary;
  THandle handle(CreateTemporary(backupPath, temporary));
  if (handle.Get() >= 0 && FillTemporary(handle, temporary, mode, {oldBytes}) && Install(temporary, backupPath))
    SyncDirectory(SplitPath(backupPath).OpenableDir());
}

// mode is the new file's: the old file's own, or the usual one for a new
// file; a copied backup gets it too. A new file in an existing one's place
// takes its extended attributes; where one of them cannot be copied there
// is no new file and no answer, and the caller writes in place.
std::optional<TReplaceStatus> WriteAtomically(const std::string& target, bool exists, mode_t mode,
                                              const std::vector<std::string_view>& parts,
                                              const std::string& backupPath) {
  std::string temporary;
  THandle handle(CreateTemporary(target, temporary));
  if (handle.Get() < 0) return TReplaceStatus::CreateFailed;
  if (exists && !CopyExtendedAttributes(target, handle.Get())) {
    handle.Close();
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  if (!backupPath.empty() && !LinkBackup(target, backupPath)) {
    // File systems without hard links: the old name must never point at
    // nothing, so the old file is copied rather than moved away.
    std::string oldBytes;
    if (ReadFileBytes(target, oldBytes)) CopyBackup(oldBytes, mode, backupPath);
  }
  if (!FillTemporary(handle, temporary, mode, parts)) return TReplaceStatus::WriteFailed;
  if (!Install(temporary, target)) return TReplaceStatus::WriteFailed;
  ::unlink(InPlaceMark(target).c_str());
  SyncDirectory(SplitPath(target).OpenableDir());
  return TReplaceStatus::Replaced;
}

bool PutContents(int fd, const std::vector<std::string_view>& parts) {
  if (::lseek(fd, 0, SEEK_SET) != 0) return false;
  off_t total = 0;
  for (std::string_view part : parts) {
    if (!WriteFully(fd, part)) return false;
    total += static_cast<off_t>(part.size());
  }
  return ::ftruncate(fd, total) == 0 && ::fsync(fd) == 0;
}

TReplaceStatus WriteInPlace(const std::string& target, const struct stat& info,
                            const std::vector<std::string_view>& parts, const std::string& backupPath,
                            bool cutOff) {
  int fd = RetriedOnInterrupt([&] { return ::open(target.c_str(), O_RDWR | O_CLOEXEC); });
  if (fd < 0) return TReplaceStatus::CreateFailed;
  THandle handle(fd);
  std::string oldBytes(static_cast<size_t>(info.st_size), '\0');
  if (!ReadFully(fd, reinterpret_cast<uint8_t*>(oldBytes.data()), oldBytes.size()))
    return TReplaceStatus::WriteFailed;
  if (!backupPath.empty()) CopyBackup(oldBytes, info.st_mode & 07777, backupPath);
  std::string mark = InPlaceMark(target);
  // Made new: a link planted at the name in a shared directory is not
  // followed (and an existing mark is one already).
  int markFd = RetriedOnInterrupt(
      [&] { return ::open(mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600); });
  if (markFd >= 0) ::close(markFd);
  bool written = PutContents(fd, parts);
  // The old bytes fit where they were: a failed save leaves the file as it was.
  // A file that was cut off before this save still is after a failed one.
  bool whole = written || (PutContents(fd, {oldBytes}) && !cutOff);
  written = handle.Close() && written;
  if (whole) ::unlink(mark.c_str());
  return written ? TReplaceStatus::Replaced : TReplaceStatus::WriteFailed;
}

}  // namespace

TReplaceStatus ReplaceWholeFile(const std::string& path, const std::vector<std::string_view>& parts,
                                const std::string& backupPath, TFileIdentity* saved) {
  std::string target = ResolvedTarget(path);
  if (target.empty()) return TReplaceStatus::CreateFailed;
  // A file that is its own backup name (PROG.BAK) is simply replaced.
  std::string backup = backupPath.empty() || ResolvedTarget(backupPath) == target ? std::string() : backupPath;
  // After an interrupted write in place the file may be cut off: the
  // backup keeps the complete version it holds.
  struct stat markInfo;
  bool cutOff = ::lstat(InPlaceMark(target).c_str(), &markInfo) == 0;
  if (cutOff) backup.clear();
  // Before the file is looked at: a link left by an interrupted save is
  // not a name the user made.
  RemoveLeftovers(target);
  if (!backup.empty()) RemoveLeftovers(backup);
  struct stat info;
  bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists && (!S_ISREG(info.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
    return TReplaceStatus::CreateFailed;
  }
  if (!exists) backup.clear();
  // A backup still linked to the file (a save killed before the new file
  // took its place) is no name of the user's either.
  struct stat backupInfo;
  if (!backup.empty() && ::stat(backup.c_str(), &backupInfo) == 0 && backupInfo.st_dev == info.st_dev &&
      backupInfo.st_ino == info.st_ino)
    --info.st_nlink;
  std::optional<TReplaceStatus> status;
  if (!exists || !MustWriteInPlace(SplitPath(target).OpenableDir(), info))
    status = WriteAtomically(target, exists, exists ? info.st_mode & 07777 : NewFileMode(), parts, backup);
  if (!status) status = WriteInPlace(target, info, parts, backup, cutOff);
  if (*status == TReplaceStatus::Replaced && saved) *saved = FileIdentityOf(target);
  return *status;
}

bool ReplaceEntry(const std::string& name, std::string_view bytes, mode_t mode) {
  std::string temporary;
  THandle handle(CreateTemporary(name, temporary));
  return handle.Get() >= 0 && FillTemporary(handle, temporary, mode, {bytes}) && Install(temporary, name);
}
