#pragma once
// Drive C: of the machine: a host directory whose entries the program
// sees under their 8.3 names. DOS names are matched to host names
// without regard to case (the runner's matching), and every host path
// handed out lies inside the directory, symbolic links followed.
#include <cstdint>
#include <string>
#include <vector>

#include "machine/dos_path.h"
#include "platform/dos/drive_files.h"
#include "platform/dos/file_system.h"

struct TDriveEntry {
  std::string DosName;  // 8.3, in capitals
  TDriveFacts Facts;
};

class TDosDrive {
 public:
  TDosDrive(TFileSystem& fileSystem, TDriveFiles& files) : FileSystem_(fileSystem), Files_(files) {}

  // hostDir becomes the root of the drive; false when it is no directory.
  bool Mount(const std::string& hostDir);
  const std::string& Root() const { return Root_; }
  TDriveFiles& Files() { return Files_; }

  // The host path of an existing file or directory; 0 or a DOS error code.
  uint16_t Existing(const TDosPath& path, std::string& host, TDriveFacts& facts);
  // The host path for a new entry, or the existing one of that name: its
  // directory must exist. 0 or a DOS error code.
  uint16_t ForNew(const TDosPath& path, std::string& host);
  // The host directory of components; 0 or 3.
  uint16_t Directory(const std::vector<std::string>& components, std::string& host);
  // The entries of a host directory that have DOS names.
  void List(const std::string& hostDir, std::vector<TDriveEntry>& entries);

 private:
  bool Inside(const std::string& host);
  std::string Root_;  // canonical, without trailing "/"
  TFileSystem& FileSystem_;
  TDriveFiles& Files_;
};
