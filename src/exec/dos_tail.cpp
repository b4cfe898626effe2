#include "exec/dos_tail.h"

#include <cctype>

#include "platform/dos/dos_text.h"
#include "platform/dos/file_names.h"
#include "platform/dos/short_names.h"

namespace {

// Where a path inside a tail may end: the DOS tools' separators.
constexpr std::string_view kPathEnds = " \t,;+=\"";
constexpr size_t kMaxTail = 126;

bool IsPathEnd(std::string_view tail, size_t j) {
  return j == tail.size() || kPathEnds.find(tail[j]) != std::string_view::npos;
}

// Where a host path lies: its canonical directory, and the name in it
// (empty when the path is that directory itself).
struct THostPlace {
  std::string Dir;
  std::string Name;
};

bool IsDirectory(TFileSystem& fileSystem, const std::string& path) {
  TFileInfo info;
  return fileSystem.Stat(path, info) == 0 && info.IsDirectory;
}

// Whether text names something on the host: an existing file or
// directory, or a file still to be written in an existing directory,
// whose name then holds none of the separators. The root does not count
// for the latter, or a switch such as "/x" would.
bool FindHostPlace(TFileSystem& fileSystem, const std::string& currentDir, std::string_view text,
                   THostPlace& place) {
  std::string path = text.front() == '/' ? std::string(text) : currentDir + "/" + std::string(text);
  TFileInfo info;
  bool exists = fileSystem.Stat(path, info) == 0;
  if (exists && info.IsDirectory) {
    place.Name.clear();
    return fileSystem.RealPath(path, place.Dir) == 0;
  }
  TPathParts parts = SplitPath(path);
  place.Name = parts.Name;
  const std::string& dir = parts.Dir;
  bool mayBeNew = dir != "/" && place.Name.find_first_of(kPathEnds) == std::string::npos;
  if (place.Name.empty() || (!exists && !mayBeNew) || !IsDirectory(fileSystem, dir)) return false;
  return fileSystem.RealPath(dir, place.Dir) == 0;
}

int DosFormOfPlace(const THostPlace& place, TDosDrives& drives, std::string& dosPath, std::string& culprit) {
  if (!place.Name.empty() && !FitsShortName(place.Name)) {
    culprit = place.Name;
    return exNotShortName;
  }
  char letter = drives.LetterFor(place.Dir);
  if (letter == 0) {
    culprit = place.Dir;
    return exNoDriveLetter;
  }
  dosPath = std::string(1, letter) + ":\\" + AsciiUpperCase(place.Name);
  return 0;
}

// A relative path may begin a word or follow a one-letter switch, as the
// source name follows TASM's "/t".
bool MayStartRelativePath(std::string_view tail, size_t i) {
  if (tail[i] == '/' || IsPathEnd(tail, i)) return false;
  if (i == 0 || IsPathEnd(tail, i - 1)) return true;
  return i >= 2 && tail[i - 2] == '/' && std::isalpha(static_cast<unsigned char>(tail[i - 1]));
}

// The end of the longest host path that starts at i, 0 when none does.
// A name without "/" is left as written (it lies in C:, the current
// directory) but must exist to be taken for a path at all.
size_t LongestPathAt(TFileSystem& fileSystem, const std::string& currentDir, std::string_view tail, size_t i,
                     THostPlace& place) {
  bool absolute = tail[i] == '/';
  if (!absolute && !MayStartRelativePath(tail, i)) return 0;
  for (size_t end = tail.size(); end > i; --end) {
    if (!IsPathEnd(tail, end)) continue;
    std::string_view text = tail.substr(i, end - i);
    if (!absolute && text.find('/') == std::string_view::npos) {
      TFileInfo info;
      if (fileSystem.Stat(currentDir + "/" + std::string(text), info) != 0) continue;
      place = {"", std::string(text)};
      return end;
    }
    if (FindHostPlace(fileSystem, currentDir, text, place)) return end;
  }
  return 0;
}

// DOSBox's shell would take "|" outside quotes for a pipe, and a control
// character would break the line it reads the command from.
bool IsPassable(std::string_view tail) {
  bool quoted = false;
  for (unsigned char c : tail) {
    if (c == '"') quoted = !quoted;
    if ((c == '|' && !quoted) || (c < 0x20 && c != '\t') || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

void TDosDrives::Start(std::string currentDir) { Drives_ = {{'C', std::move(currentDir)}}; }

char TDosDrives::LetterFor(const std::string& hostDir) {
  for (const TDosDrive& drive : Drives_)
    if (drive.HostDir == hostDir) return drive.Letter;
  char next = static_cast<char>('C' + Drives_.size());
  if (next > kLastLetter) return 0;
  Drives_.push_back({next, hostDir});
  return next;
}

int DosFormOf(TFileSystem& fileSystem, const std::string& path, TDosDrives& drives, std::string& dosPath,
              std::string& culprit) {
  TPathParts parts = SplitPath(path);
  THostPlace place;
  place.Name = parts.Name;
  if (fileSystem.RealPath(parts.OpenableDir(), place.Dir) != 0) place.Dir = parts.Dir;
  return DosFormOfPlace(place, drives, dosPath, culprit);
}

int TranslateTail(TFileSystem& fileSystem, std::string_view tail, TDosDrives& drives, std::string& dosTail,
                  std::string& culprit) {
  const std::string currentDir = drives.All().front().HostDir;  // a copy: new drives move the list
  dosTail.clear();
  bool quoted = false;
  for (size_t i = 0; i < tail.size();) {
    THostPlace place;
    size_t end = LongestPathAt(fileSystem, currentDir, tail, i, place);
    if (end == 0) {
      if (tail[i] == '"') quoted = !quoted;
      dosTail += tail[i++];
      continue;
    }
    // Quotes that hold just a host path go with its host form: the DOS
    // form has no blanks, and a DOS tool would take them for part of the
    // name.
    bool unquote = quoted && tail[i - 1] == '"' && end < tail.size() && tail[end] == '"';
    if (unquote) dosTail.pop_back();
    if (place.Dir.empty()) {
      if (!FitsShortName(place.Name)) {
        culprit = place.Name;
        return exNotShortName;
      }
      dosTail += tail.substr(i, end - i);
    } else {
      std::string dosPath;
      if (int error = DosFormOfPlace(place, drives, dosPath, culprit)) return error;
      dosTail += dosPath;
    }
    i = unquote ? end + 1 : end;
    quoted = quoted && !unquote;
  }

  // A leading tab does not count: DOSBox puts the blank before it too.
  if (!dosTail.empty() && dosTail.front() != ' ') dosTail.insert(0, 1, ' ');
  while (!dosTail.empty() && (dosTail.back() == ' ' || dosTail.back() == '\t')) dosTail.pop_back();
  if (!IsPassable(dosTail)) {
    culprit = dosTail;
    return exTailNotPassable;
  }
  if (dosTail.size() > kMaxTail) {
    culprit = dosTail;
    return exTailTooLong;
  }
  return 0;
}
