#include "platform/dos/directory_service.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <strings.h>

#include "platform/dos/dos_error.h"
#include "platform/dos/dos_text.h"
#include "platform/dos/file_names.h"

namespace {

class TPosixDirectoryService : public TDirectoryService {
 public:
  int ReadDirectory(const std::string& dir, std::vector<TDirEntry>& entries) override {
    entries.clear();
    std::string path = dir.empty() ? "." : dir;
    // The deleter closes the directory on every way out of the method.
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(path.c_str()), ::closedir);
    if (!d) return DosErrorFromErrno(errno);
    int fd = ::dirfd(d.get());
    while (dirent* e = ::readdir(d.get())) {
      std::string_view name = e->d_name;
      if (name == "." || name == "..") continue;
      TDirEntry entry;
      entry.Name = name;
      struct stat st;
      // Follow links so a link to a directory can be entered.
      if (::fstatat(fd, e->d_name, &st, 0) == 0) {
        entry.Directory = S_ISDIR(st.st_mode);
        entry.Size = entry.Directory ? 0 : static_cast<int64_t>(st.st_size);
        entry.Time = static_cast<int64_t>(st.st_mtime);
      }
      // Listed even when its details could not be read, as with a link whose target is gone.
      entries.push_back(std::move(entry));
    }
    return 0;
  }

  std::string CurrentDirectory() override {
    std::string buf(4096, '\0');
    // Also the answer when the path does not fit the buffer.
    if (!::getcwd(buf.data(), buf.size())) return "/";
    // Cuts the buffer at the terminator that getcwd wrote; otherwise the slash would land behind
    // thousands of zero bytes.
    buf.resize(buf.find('\0'));
    // The result ends in one slash: "/home" gains it, the root already has it.
    if (buf.empty() || buf.back() != '/') buf += '/';
    return buf;
  }

  int ChangeDirectory(const std::string& dir) override {
    std::string path = ToPosixSeparators(dir);
    // A directory that is not there is "path not found" in DOS terms.
    if (path.empty()) return DosErrorFromErrno(ENOTDIR);
    if (::chdir(path.c_str()) != 0) return DosErrorFromErrno(errno == ENOENT ? ENOTDIR : errno);
    return 0;
  }

  bool IsDirectory(const std::string& path) override {
    struct stat st;
    return ::stat(ToPosixSeparators(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
};

TPosixDirectoryService gPosixService;
TDirectoryService* gCurrentService = &gPosixService;

// Glob with "*" and "?" over one part of a name; iterative with one
// backtrack point, so long names cost no more than linear time per star.
bool MatchPart(std::string_view pattern, std::string_view text) {
  size_t p = 0, t = 0, starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      // The star is tested before the literal comparison, so that a "*" in the text cannot use it
      // up as an ordinary character. It matches nothing at first.
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || AsciiUpperCase(pattern[p]) == AsciiUpperCase(text[t]))) {
      ++p;
      ++t;
    } else if (starP != std::string_view::npos) {
      // The latest star takes one more character and matching resumes behind it. With "*ab"
      // against "aab", b fails on the second a; the star then covers the first a, and "ab" fits
      // the rest.
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left over match the empty rest; anything else left means the text was too short.
  return p == pattern.size();
}

// Name and extension of a file name; a leading dot belongs to the name.
std::pair<std::string_view, std::string_view> SplitExtension(std::string_view name) {
  // The last dot counts: "a.tar.gz" splits into "a.tar" and "gz", while ".profile" has no
  // extension.
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

TDirectoryService& DirectoryService() { return *gCurrentService; }

TDirectoryService* SetDirectoryService(TDirectoryService* service) {
  TDirectoryService* old = gCurrentService;
  gCurrentService = service ? service : &gPosixService;
  return old;
}

bool HasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool MatchWildcard(std::string_view pattern, std::string_view name) {
  // Comes first because a star would match the leading dot as well: "*" passes over ".profile",
  // ".*" finds it.
  if (!name.empty() && name.front() == '.' && (pattern.empty() || pattern.front() != '.')) return false;
  size_t dot = pattern.rfind('.');
  if (dot == std::string_view::npos) return MatchPart(pattern, name);
  // A pattern that matches whole names with dots ("a.b.*") is tried as a
  // plain glob first.
  if (MatchPart(pattern, name)) return true;
  auto [base, ext] = SplitExtension(name);
  // Matching name and extension apart gives the DOS meaning of "*.*": it also finds "README",
  // whose missing extension counts as empty.
  return MatchPart(pattern.substr(0, dot), base) && MatchPart(pattern.substr(dot + 1), ext);
}

void SortDirEntries(std::vector<TDirEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const TDirEntry& a, const TDirEntry& b) {
    // Directories come before files, and ".." before the other directories.
    if (a.Directory != b.Directory) return a.Directory;
    bool aUp = a.Name == "..", bUp = b.Name == "..";
    if (aUp != bUp) return aUp;
    int c = ::strcasecmp(a.Name.c_str(), b.Name.c_str());
    // Names that differ only in case compare equal above; the byte order then gives them a fixed
    // place, "Makefile" before "makefile".
    return c != 0 ? c < 0 : a.Name < b.Name;
  });
}

// A relative name is taken from dir: "../b/" in "/home/a" becomes "/home/b/". Links are not
// followed, so ".." simply removes the part before it.
std::string ExpandPath(std::string_view name, std::string_view dir) {
  std::string path = ToPosixSeparators(name);
  bool trailing = !path.empty() && path.back() == '/';
  if (path.empty() || path.front() != '/') path = std::string(dir) + "/" + path;
  // These are views into path, which must not change until the result is put together.
  std::vector<std::string_view> parts;
  std::string_view rest = path;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part == "..") {
      // At the root there is nothing to remove, so further ".." parts have no effect.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::string out;
  for (std::string_view part : parts) {
    out += '/';
    out += part;
  }
  // A slash at the end of the name is kept, and a path with no parts left becomes "/".
  if (out.empty() || trailing) out += '/';
  return out;
}
