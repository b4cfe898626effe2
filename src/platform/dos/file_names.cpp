/*
 * Resolves, splits, joins and rewrites file names, accepting both separators. Only ResolveFileName
 * and IsPlainFile look at the disk; the others work on the text alone.
 */
#include "platform/dos/file_names.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <memory>

namespace {

bool Exists(const std::string& name, struct stat* st) { return ::stat(name.c_str(), st) == 0; }

size_t LastSeparator(std::string_view name) { return name.find_last_of("/\\"); }

}  // namespace

std::string ToPosixSeparators(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

// Only the last component is matched without regard to case; its directory must exist as spelled.
// The result has "/" separators even when the exact name was found.
std::string ResolveFileName(std::string_view name) {
  std::string path = ToPosixSeparators(name);
  if (path.empty()) return {};
  struct stat st;
  if (Exists(path, &st)) return path;

  size_t slash = path.rfind('/');
  // A slash at position 0 is kept, so "/readme" searches "/", while "src/readme" searches "src"
  // and a bare name searches ".".
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return {};
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
  if (!d) return {};
  while (dirent* e = ::readdir(d.get())) {
    // Where several entries differ only in case, the first one readdir delivers wins.
    if (::strcasecmp(e->d_name, base.c_str()) == 0)
      return slash == std::string::npos ? std::string(e->d_name) : path.substr(0, slash + 1) + e->d_name;
  }
  return {};
}

bool IsPlainFile(std::string_view name) {
  std::string resolved = ResolveFileName(name);
  struct stat st;
  // Devices and FIFOs do not count either: reading them could wait forever.
  return !resolved.empty() && Exists(resolved, &st) && S_ISREG(st.st_mode);
}

std::vector<std::string> SplitSearchPath(std::string_view path) {
  std::vector<std::string> entries;
  while (!path.empty()) {
    size_t colon = path.find(':');
    // Without a further colon the length is npos, so substr takes the whole rest: "a::b" gives
    // "a", then an empty entry that is skipped, then "b".
    std::string_view entry = path.substr(0, colon);
    if (!entry.empty()) entries.emplace_back(entry);
    if (colon == std::string_view::npos) break;
    path.remove_prefix(colon + 1);
  }
  return entries;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (!out.empty() && out.back() != '/' && out.back() != '\\') out += '/';
  out += name;
  return out;
}

std::string ChangeExtension(std::string_view name, std::string_view ext) {
  size_t sep = LastSeparator(name);
  size_t dot = name.rfind('.');
  // A dot before the last separator belongs to a directory: "v1.2/prog" with ".bak" becomes
  // "v1.2/prog.bak", while "prog.pas" becomes "prog.bak".
  if (dot != std::string_view::npos && (sep == std::string_view::npos || dot > sep))
    name = name.substr(0, dot);
  std::string out(name);
  out += ext;
  return out;
}
