// The runner's parsing of program names and command lines: the first line
// of the input is a program name, the rest a command line, also turned
// into a DOS program's tail.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "exec/command_line.h"
#include "exec/dos_tail.h"
#include "exec/file_spec.h"
#include "exec/program_lookup.h"
#include "exec/redirections.h"

namespace {

// A small fixed tree, so that the examination follows real paths without
// touching the disk.
class TTreeFileSystem : public TFileSystem {
 public:
  TTreeFileSystem() {
    for (const char* dir : {"/", "/bin", "/work", "/work/Sub"}) Entries_[dir] = {true, false};
    for (const char* file : {"/bin/TASM.EXE", "/work/A.BAT", "/work/prog", "/work/Sub/x.y.z"})
      Entries_[file] = {false, true};
  }
  int CurrentDirectory(std::string& dir) override {
    dir = "/work";
    return 0;
  }
  // Returns 0 or an errno value. info is reset only once the entry is found, so a failed call
  // leaves it untouched.
  int Stat(const std::string& path, TFileInfo& info) override {
    std::string normal;
    if (int error = Normalise(path, normal)) return error;
    auto entry = Entries_.find(normal);
    if (entry == Entries_.end()) return ENOENT;
    info = {};
    info.IsDirectory = entry->second.first;
    info.IsRegular = info.Executable = entry->second.second;
    info.Writable = true;
    return 0;
  }
  // The tree has no links, so the normalised path is already the real one; Stat runs first so that
  // a missing path fails with ENOENT.
  int RealPath(const std::string& path, std::string& resolved) override {
    TFileInfo info;
    if (int error = Stat(path, info)) return error;
    return Normalise(path, resolved);
  }
  int ListDirectory(const std::string& dir, std::vector<std::string>& names) override {
    std::string normal;
    if (int error = Normalise(dir, normal)) return error;
    // The root already ends in a slash; a second one would match no entry.
    std::string prefix = normal == "/" ? "/" : normal + "/";
    names.clear();
    // Keeps direct children only: for "/work", "/work/Sub" gives "Sub", while "/work/Sub/x.y.z"
    // has a further slash and is skipped. A directory that is not in the tree gives 0 and no
    // names.
    for (const auto& [path, kind] : Entries_)
      if (path.size() > prefix.size() && path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos)
        names.push_back(path.substr(prefix.size()));
    return 0;
  }

 private:
  // Resolves a path by its text alone, relative ones against /work: "Sub/../A.BAT" becomes
  // "/work/A.BAT". A ".." at the root stays there, and empty parts vanish, so doubled and trailing
  // slashes do not matter.
  static int Normalise(const std::string& path, std::string& normal) {
    std::string full = path.starts_with('/') ? path : "/work/" + path;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= full.size()) {
      size_t end = full.find('/', start);
      if (end == std::string::npos) end = full.size();
      std::string part = full.substr(start, end - start);
      if (part == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.push_back(part);
      }
      start = end + 1;
    }
    normal.clear();
    for (const auto& part : parts) normal += "/" + part;
    if (normal.empty()) normal = "/";
    return normal.size() > 4096 ? ENAMETOOLONG : 0;
  }
  // Normalised absolute path to {is a directory, is a regular file}; Stat reports every regular
  // file as executable.
  std::map<std::string, std::pair<bool, bool>> Entries_;
};

// Unlike assert, this still aborts when NDEBUG is defined.
void Check(bool condition) {
  if (!condition) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TTreeFileSystem fileSystem;
  // Set once per process, so that lookups do not depend on the caller's environment. The list
  // holds a directory missing from the tree and an empty entry.
  static bool pathSet = setenv("PATH", "/nowhere::/bin:/work/Sub", 1) == 0;
  Check(pathSet);
  std::string input(reinterpret_cast<const char*>(data), size);
  // Without a newline, npos makes substr take the whole input as the name, and the command line
  // stays empty.
  size_t newline = input.find('\n');
  std::string name = input.substr(0, newline);
  std::string cmdLine = newline == std::string::npos ? "" : input.substr(newline + 1);

  for (int option : {0, 1}) {
    TFileSpecParts parts;
    int flags = ParseFileSpec(fileSystem, name, option, parts);
    // A failure is a code from -6 to -1 and must leave Full empty; otherwise Dir is absolute, ends
    // in a slash and begins Full.
    if (flags < 0) {
      Check(flags >= -6 && parts.Full.empty());
    } else {
      Check(parts.Dir.starts_with('/') && parts.Dir.ends_with('/'));
      Check(parts.Full.starts_with(parts.Dir));
    }
  }
  // found goes in as the typed name and must come back as an absolute path when kind is positive;
  // an empty name is exempt.
  std::string found = name;
  int kind = FindProgram(fileSystem, found, true);
  Check(kind >= -7 && kind <= pkShell);
  if (kind > 0 && !name.empty()) Check(found.starts_with('/'));

  std::string rest = cmdLine;
  TRedirectionNames names;
  // ParseRedirections edits rest in place: on success no "<" or ">" may remain and rest must be
  // shorter than before. The tail checks below work on what is left.
  if (size_t p = FirstCharOf(rest, "<>"); p > 0 && ParseRedirections(rest, p, names)) {
    Check(FirstCharOf(rest, "<>") == 0 && rest.size() < cmdLine.size());
    for (const auto* slot : {&names.In, &names.Out, &names.Err})
      if (*slot) Check(!(*slot)->empty() && **slot != ">");
  }
  // The result is ignored; only a crash counts here.
  for (bool forCommandProcessor : {false, true}) SplitCommandTail(rest, forCommandProcessor);

  // The same tail as a DOS program would get it through DOSBox.
  TDosDrives drives;
  drives.Start("/work");
  std::string dosTail, culprit;
  int result = TranslateTail(fileSystem, rest, drives, dosTail, culprit);
  Check(result == 0 || result == exTailTooLong || result == exNotShortName || result == exTailNotPassable ||
        result == exNoDriveLetter);
  Check(drives.All().size() <= 22 && drives.All().back().Letter <= TDosDrives::kLastLetter);
  // An empty tail is exempt because front and back need at least one character.
  if (result == 0 && !dosTail.empty()) {
    Check(dosTail.size() <= 126 && (dosTail.front() == ' ' || dosTail.front() == '\t'));
    Check(dosTail.back() != ' ' && dosTail.back() != '\t');
  }
  return 0;
}
