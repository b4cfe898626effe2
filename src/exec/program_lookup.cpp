#include "exec/program_lookup.h"

#include <strings.h>

#include <string_view>

#include "exec/env_var.h"
#include "exec/file_spec.h"
#include "platform/dos/name_case.h"
#include "platform/dos/file_names.h"

namespace {

bool IsFileIn(TDirectoryMatcher& dir, const std::string& name, std::string& actualName, bool mustBeExecutable) {
  TFileInfo info;
  if (dir.Find(name, actualName, info) != 0 || info.IsDirectory) return false;
  return !mustBeExecutable || info.Executable;
}

// The kind a name with an extension stands for, 0 without one.
int KindOf(int flags, const TFileSpecParts& parts) {
  if (!(flags & fsExtension)) return 0;
  return strcasecmp(parts.Ext.c_str(), ".BAT") == 0 ? pkBatch : pkProgram;
}

// Step of the search shared by the first place and each PATH element.
int AnswerFor(TFileSystem& fileSystem, int flags, const TFileSpecParts& parts, std::string& name) {
  name = parts.Full;
  int kind = KindOf(flags, parts);
  if (kind != 0) return (flags & fsExists) ? kind : 0;
  name = parts.Dir + parts.Name;
  return TryExtensions(fileSystem, name);
}

}  // namespace

int TryExtensions(TFileSystem& fileSystem, std::string& name) {
  const TPathParts parts = SplitPath(name);
  const std::string& dir = parts.Dir;
  const std::string& base = parts.Name;
  static constexpr struct {
    std::string_view Extension, Lower;
    int Kind;
  } kCandidates[] = {{".COM", ".com", pkProgram}, {".EXE", ".exe", pkProgram}, {".BAT", ".bat", pkBatch}};
  // The names as written (the extension also in lower case, as files on
  // this system usually are) come first: when one is there, as for every
  // program run from PATH by its own name, no directory is read. Only
  // without any, the names are looked for in every case.
  auto exact = [&](const std::string& candidate, bool mustBeExecutable) {
    TFileInfo info;
    return fileSystem.Stat(dir + candidate, info) == 0 && !info.IsDirectory &&
           (!mustBeExecutable || info.Executable);
  };
  for (const auto& candidate : kCandidates) {
    for (std::string_view extension : {candidate.Extension, candidate.Lower}) {
      if (exact(base + std::string(extension), false)) {
        name = dir + base + std::string(extension);
        return candidate.Kind;
      }
    }
  }
  if (!base.empty() && exact(base, true)) return pkProgram;
  TDirectoryMatcher matcher(fileSystem, dir);
  std::string actual;
  for (const auto& candidate : kCandidates) {
    if (IsFileIn(matcher, base + std::string(candidate.Extension), actual, false)) {
      name = dir + actual;
      return candidate.Kind;
    }
  }
  if (!base.empty() && IsFileIn(matcher, base, actual, true)) {
    name = dir + actual;
    return pkProgram;
  }
  return 0;
}

int FindProgram(TFileSystem& fileSystem, std::string& name, bool commandProcessorKnown) {
  if (name.empty()) return commandProcessorKnown ? pkShell : -7;
  TFileSpecParts parts;
  int flags = ParseFileSpec(fileSystem, name, kSpecNoDirectories, parts);
  if (flags < 0) {
    name = parts.Full;
    return flags;
  }
  if ((flags & fsWildcards) || !(flags & fsName)) {
    name = parts.Full;
    return -3;
  }
  std::string asked = parts.Name + parts.Ext;
  int answer = AnswerFor(fileSystem, flags, parts, name);
  if (answer != 0 || (flags & (fsDrive | fsDirectory))) return answer;

  for (const std::string& element : SplitSearchPath(GetEnvVar("PATH"))) {
    TFileSpecParts elementParts;
    int elementFlags = ParseFileSpec(fileSystem, JoinPath(element, asked), kSpecNoDirectories, elementParts);
    if (elementFlags < 0) continue;
    std::string found;
    if (int elementAnswer = AnswerFor(fileSystem, elementFlags, elementParts, found); elementAnswer != 0) {
      name = found;
      return elementAnswer;
    }
  }
  return 0;
}
