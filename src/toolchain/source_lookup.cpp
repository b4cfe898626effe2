/*
 * Turns a file name from a tool's message into a list of candidate host paths and takes the first
 * that is a regular file. A name is read as a host path only without a drive table, drive letter
 * or backslash; otherwise it is split as a DOS path and joined to host directories. The text to
 * show is settled before the disk is asked, so it is filled in even when nothing is found.
 */
#include "toolchain/source_lookup.h"

#include <cctype>

#include "platform/dos/file_names.h"
#include "platform/dos/name_case.h"

namespace {

bool HasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

// A DOS path after its drive as a relative host path: "." dropped, ".."
// taking back one component but never leaving the drive's root.
std::string DosRelativePath(std::string_view rest) {
  // The parts are views into rest and work as a stack: "\A\..\..\IO.INC" pushes A, pops it,
  // ignores the second ".." and leaves "IO.INC".
  std::vector<std::string_view> parts;
  for (size_t start = 0; start <= rest.size();) {
    size_t end = rest.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view part = rest.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    // At the last component end is the size, so start passes it and the loop ends.
    start = end + 1;
  }
  std::string path;
  for (std::string_view part : parts) path = JoinPath(path, part);
  return path;
}

const TDosDrive* DriveOf(const std::vector<TDosDrive>& drives, char letter) {
  for (const TDosDrive& drive : drives)
    if (drive.Letter == letter) return &drive;
  return nullptr;
}

}  // namespace

TSourceLookup LookUpSource(TFileSystem& fileSystem, std::string_view name, const TSourceSearch& search) {
  TSourceLookup lookup;
  std::vector<std::string> candidates;
  bool hasDrive = HasDrive(name);
  if (!search.Drives && !hasDrive && name.find('\\') == std::string_view::npos) {
    bool absolute = !name.empty() && name.front() == '/';
    candidates.push_back(absolute ? std::string(name) : JoinPath(search.ToolDir, name));
    if (!absolute)
      for (const std::string& dir : search.OtherDirs) candidates.push_back(JoinPath(dir, name));
    lookup.Shown = candidates.front();
  } else {
    // Raised to upper case because DriveOf compares letters exactly.
    char letter = hasDrive ? static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))) : 'C';
    std::string path = DosRelativePath(name.substr(hasDrive ? 2 : 0));
    if (search.Drives) {
      if (const TDosDrive* drive = DriveOf(*search.Drives, letter)) candidates.push_back(JoinPath(drive->HostDir, path));
    } else {
      // Without a table only C: has known directories; a name on E: is tried in OtherDirs alone.
      if (letter == 'C') {
        candidates.push_back(JoinPath(search.CurrentDir, path));
        candidates.push_back(JoinPath(search.ToolDir, path));
      }
      for (const std::string& dir : search.OtherDirs) candidates.push_back(JoinPath(dir, path));
    }
    // With the drive known, the one place it must be is worth naming.
    lookup.Shown = search.Drives && !candidates.empty() ? candidates.front() + " (" + std::string(name) + ")"
                                                        : std::string(name);
  }
  for (const std::string& candidate : candidates) {
    std::string matched = MatchPathCase(fileSystem, candidate);
    TFileInfo info;
    if (fileSystem.Stat(matched, info) == 0 && info.IsRegular) {
      lookup.Path = matched;
      break;
    }
  }
  return lookup;
}
