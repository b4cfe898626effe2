#pragma once
// What tells one version of a file from another: device, inode, size and
// modification time. Another program that saves the file changes at least
// one of them.
#include <cstdint>
#include <string>

struct stat;

struct TFileIdentity {
  bool Exists = false;
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Size = 0;
  int64_t ModifiedNs = 0;

  bool operator==(const TFileIdentity&) const = default;
  static TFileIdentity Of(const struct stat& info);
};

// The identity of the file path names, through symbolic links; one that
// does not exist has Exists false.
TFileIdentity FileIdentityOf(const std::string& path);
