#pragma once
// Stands in for a file system without hard links (FAT, some network
// mounts): while a TLinksRefused lives, link() fails with EPERM in this
// test program and in the children it forks.
class TLinksRefused {
 public:
  TLinksRefused();
  ~TLinksRefused();
  TLinksRefused(const TLinksRefused&) = delete;
  TLinksRefused& operator=(const TLinksRefused&) = delete;
};
