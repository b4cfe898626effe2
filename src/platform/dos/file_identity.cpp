/*
 * Condenses stat results into a value that can be compared field by field. Any failing stat, not
 * just a missing file, yields the default identity with Exists false.
 */
#include "platform/dos/file_identity.h"

#include <sys/stat.h>

TFileIdentity TFileIdentity::Of(const struct stat& info) {
  TFileIdentity identity;
  identity.Exists = true;
  identity.Device = static_cast<uint64_t>(info.st_dev);
  identity.Inode = static_cast<uint64_t>(info.st_ino);
  identity.Size = static_cast<uint64_t>(info.st_size);
  // Seconds are widened before multiplying; 2 s and 5 ns give 2000000005.
  identity.ModifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return identity;
}

TFileIdentity FileIdentityOf(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return TFileIdentity{};
  return TFileIdentity::Of(info);
}
