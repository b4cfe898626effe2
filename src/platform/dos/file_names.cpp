#include "platform/dos/file_names.h"

#include <sys/stat.h>

#include "platform/dos/name_case.h"

namespace {

bool Exists(const std::string& name, struct stat* st) { return ::stat(name.c_str(), st) == 0; }

TPathParts SplitAfterLast(std::string_view path, std::string_view separators) {
  size_t cut = path.find_last_of(separators);
  cut = cut == std::string_view::npos ? 0 : cut + 1;
  return {std::string(path.substr(0, cut)), std::string(path.substr(cut))};
}

}  // namespace

TPathParts SplitPath(std::string_view path) { return SplitAfterLast(path, "/"); }

TPathParts SplitDosPath(std::string_view path) { return SplitAfterLast(path, "/\\"); }

std::string HiddenSiblingName(std::string_view path, std::string_view what) {
  TPathParts parts = SplitPath(path);
  return parts.Dir + "." + parts.Name + ".varno-" + std::string(what);
}

std::string ToPosixSeparators(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string ResolveFileName(std::string_view name) {
  std::string path = ToPosixSeparators(name);
  if (path.empty()) return {};
  struct stat st;
  if (Exists(path, &st)) return path;
  TPathParts parts = SplitPath(path);
  std::string actual;
  TFileInfo info;
  if (parts.Name.empty() || FindEntry(PosixFileSystem(), parts.Dir, parts.Name, actual, info) != 0) return {};
  return parts.Dir + actual;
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
  TPathParts parts = SplitDosPath(name);
  size_t dot = parts.Name.rfind('.');
  if (dot != std::string::npos) parts.Name.resize(dot);
  return parts.Dir + parts.Name + std::string(ext);
}
