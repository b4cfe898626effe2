/*
 * Translates DOS paths into host paths below the mounted root. Directory walks the components one
 * by one through FindEntry and takes on the host's own spelling; Existing and ForNew use it for
 * the parent and then look up the last name themselves. Inside resolves links in paths that exist
 * and compares the result with Root_, so Mount must have succeeded first.
 */
#include "machine/dos_drive.h"

#include <algorithm>

#include "platform/dos/name_case.h"
#include "machine/service_call.h"

bool TDosDrive::Mount(const std::string& hostDir) {
  TFileInfo info;
  if (FileSystem_.RealPath(hostDir, Root_) != 0 || FileSystem_.Stat(Root_, info) != 0 || !info.IsDirectory) {
    // After a failed mount the root is empty; an earlier one is not kept.
    Root_.clear();
    return false;
  }
  if (Root_.size() > 1 && Root_.back() == '/') Root_.pop_back();
  return true;
}

bool TDosDrive::Inside(const std::string& host) {
  std::string real;
  if (FileSystem_.RealPath(host, real) != 0) return false;
  if (Root_ == "/") return true;
  // The slash is part of the comparison: with root /data/c, /data/c/x matches but /data/c2 does
  // not. A root of "/" is handled above because adding a slash would give "//".
  return real == Root_ || real.compare(0, Root_.size() + 1, Root_ + "/") == 0;
}

uint16_t TDosDrive::Directory(const std::vector<std::string>& components, std::string& host) {
  host = Root_;
  for (const auto& component : components) {
    std::string actual;
    TFileInfo info;
    if (FindEntry(FileSystem_, host + "/", component, actual, info) != 0 || !info.IsDirectory)
      return dePathNotFound;
    host += "/" + actual;
  }
  return Inside(host) ? 0 : dePathNotFound;
}

uint16_t TDosDrive::Existing(const TDosPath& path, std::string& host, TDriveFacts& facts) {
  // The root has no name to look up in a parent directory, so it is answered directly.
  if (path.Components.empty()) {
    host = Root_;
    return Files_.Facts(host, facts) == 0 ? 0 : dePathNotFound;
  }
  std::vector<std::string> dir(path.Components.begin(), path.Components.end() - 1);
  if (uint16_t error = Directory(dir, host)) return error;
  std::string actual;
  TFileInfo info;
  if (FindEntry(FileSystem_, host + "/", path.Components.back(), actual, info) != 0) return deFileNotFound;
  host += "/" + actual;
  // An entry that is found but leads outside the root, or whose facts cannot be read, is reported
  // as access denied, unlike a missing one.
  if (!Inside(host) || Files_.Facts(host, facts) != 0) return deAccessDenied;
  return 0;
}

uint16_t TDosDrive::ForNew(const TDosPath& path, std::string& host) {
  if (path.Components.empty()) return deAccessDenied;
  std::vector<std::string> dir(path.Components.begin(), path.Components.end() - 1);
  if (uint16_t error = Directory(dir, host)) return error;
  std::string actual;
  TFileInfo info;
  if (FindEntry(FileSystem_, host + "/", path.Components.back(), actual, info) != 0) {
    // A new name is added as the path gives it. Inside cannot check it, since a path that does not
    // exist has no real path; its directory has already passed that check.
    host += "/" + path.Components.back();
    return 0;
  }
  host += "/" + actual;
  return Inside(host) ? 0 : deAccessDenied;
}

void TDosDrive::List(const std::string& hostDir, std::vector<TDriveEntry>& entries) {
  entries.clear();
  std::vector<std::string> names;
  if (FileSystem_.ListDirectory(hostDir, names) != 0) return;
  for (const auto& name : names) {
    TDriveEntry entry{DosNameOf(name), {}};
    std::string host = hostDir + "/" + name;
    // An entry that fails one of these tests is left out and the listing goes on.
    if (entry.DosName.empty() || !Inside(host) || Files_.Facts(host, entry.Facts) != 0) continue;
    entries.push_back(entry);
  }
  // Sorting by DOS name makes the order independent of the one the host returns.
  std::sort(entries.begin(), entries.end(),
            [](const TDriveEntry& a, const TDriveEntry& b) { return a.DosName < b.DosName; });
}
