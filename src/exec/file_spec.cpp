/*
 * Turns a file specification into directory, name and extension plus a flag word, or a negative
 * code. One TExamination serves one call: Run resets the parts, then Examine starts from the
 * current directory, lets a written directory replace it, splits the name, resolves the directory
 * and looks the entry up on disk. The steps share Flags_ and Parts_, so their order matters: the
 * lookup relies on a written directory being canonical by then.
 */
#include "exec/file_spec.h"

#include <cerrno>
#include <climits>

#include "exec/command_line.h"
#include "platform/dos/name_case.h"
#include "platform/dos/dos_text.h"
#include "platform/dos/file_names.h"

namespace {

constexpr int kAttributeShift = 8;
constexpr int kReadOnlyAttribute = 0x01;
constexpr int kDirectoryAttribute = 0x10;

// Puts the DOS attribute bits in the high byte of the flag word: a directory without write
// permission gives 0x11, shifted to 0x1100, which is fsReadOnly | fsIsDirectory.
int AttributeBits(const TFileInfo& info) {
  int attributes = (info.Writable ? 0 : kReadOnlyAttribute) | (info.IsDirectory ? kDirectoryAttribute : 0);
  return attributes << kAttributeShift;
}

constexpr int kAttributeMask = 0x7F << kAttributeShift;

class TExamination {
 public:
  TExamination(TFileSystem& fileSystem, int option, TFileSpecParts& parts)
      : FileSystem_(fileSystem), Option_(option), Parts_(parts) {}

  int Run(std::string_view spec) {
    Parts_ = {};
    int result = Examine(TrimLeading(spec));
    // LookUpEntry reports a failed lookup as 0, so without this an input/output error would pass
    // for a missing file. Earlier failures keep their own code: EIO while resolving the directory
    // stays -2.
    if (result >= 0 && Critical_) result = -6;
    if (result < 0) Parts_.Full.clear();
    return result;
  }

 private:
  // Notes an input/output error, the POSIX counterpart of a critical error.
  int Checked(int error) {
    if (error == EIO) Critical_ = true;
    return error;
  }

  int Examine(std::string_view spec) {
    std::string cwd;
    if (Checked(FileSystem_.CurrentDirectory(cwd)) != 0) return -1;
    Parts_.Dir = cwd.ends_with('/') ? cwd : cwd + "/";

    auto [dir, namePart] = SplitPath(ToPosixSeparators(spec));
    if (!dir.empty()) {
      if (dir.size() > PATH_MAX) return -5;
      Parts_.Dir = dir;
      Flags_ |= fsDirectory;
    }
    if (namePart == "." || namePart.starts_with("..")) {
      if (int result = AppendDots(namePart); result < 0) return result;
      namePart.clear();
    }
    SplitName(namePart);
    if (Flags_ & fsDirectory) {
      if (int result = MakeDirCanonical(); result < 0) return result;
    }
    if (!(Flags_ & fsWildcards)) {
      int result = (Flags_ & (fsName | fsExtension)) ? LookUpEntry() : ReadDirAttributes();
      if (result < 0) return result;
    }
    if (Parts_.Full.empty()) Parts_.Full = Parts_.Dir + Parts_.Name + Parts_.Ext;
    return Flags_;
  }

  // "." is this directory, ".." the parent, each further dot one more step up.
  int AppendDots(const std::string& dots) {
    Flags_ |= fsDirectory;
    if (dots.find_first_not_of('.') != std::string::npos) return -3;
    if (dots.size() == 1) {
      Parts_.Dir += "./";
    } else {
      // Starts at 1, since two dots are one step up: "..." makes two rounds and appends "../../".
      for (size_t step = 1; step < dots.size(); ++step) Parts_.Dir += "../";
    }
    return Parts_.Dir.size() > PATH_MAX ? -5 : 0;
  }

  void SplitName(const std::string& namePart) {
    size_t dot = namePart.rfind('.');
    // A leading or missing dot gives no extension: ".profile" is all name, while "a.tar.gz" splits
    // into "a.tar" and ".gz".
    if (dot == 0 || dot == std::string::npos) dot = namePart.size();
    Parts_.Name = namePart.substr(0, dot);
    if (dot < namePart.size()) {
      Parts_.Ext = namePart.substr(dot);
      Flags_ |= fsExtension;
    }
    if (!Parts_.Name.empty()) Flags_ |= fsName;
    if (namePart.find_first_of("?*") != std::string::npos) Flags_ |= fsWildcards;
  }

  int MakeDirCanonical() {
    std::string dir = Parts_.Dir;
    if (dir.size() > 1) dir.pop_back();
    std::string resolved;
    TFileInfo info;
    // The case is matched first, since a path can only be resolved through components that exist
    // as spelled.
    if (Checked(FileSystem_.RealPath(MatchPathCase(FileSystem_, dir), resolved)) != 0) return -2;
    if (Checked(FileSystem_.Stat(resolved, info)) != 0 || !info.IsDirectory) return -2;
    Parts_.Dir = resolved == "/" ? resolved : resolved + "/";
    return 0;
  }

  // A specification without a name stands for its directory. Unlike a DOS
  // root, a POSIX root has permissions, so it is examined too.
  int ReadDirAttributes() {
    TFileInfo info;
    if (Checked(FileSystem_.Stat(Parts_.Dir, info)) != 0 || !info.IsDirectory) return -2;
    Flags_ = (Flags_ & ~kAttributeMask) | AttributeBits(info);
    return 0;
  }

  int LookUpEntry() {
    std::string actual;
    TFileInfo info;
    // Not finding the entry is no failure: fsExists stays clear and Examine builds Full from the
    // name as written.
    if (Checked(FindEntry(FileSystem_, Parts_.Dir, Parts_.Name + Parts_.Ext, actual, info)) != 0) return 0;
    if (!info.IsDirectory) {
      Flags_ |= fsExists | AttributeBits(info);
      Parts_.Full = Parts_.Dir + actual;
    } else if (!(Option_ & kSpecNoDirectories)) {
      Parts_.Dir += actual + "/";
      Parts_.Name.clear();
      Parts_.Ext.clear();
      Flags_ = (Flags_ & ~(fsName | fsExtension)) | fsDirectory | AttributeBits(info);
    }
    return 0;
  }

  TFileSystem& FileSystem_;
  int Option_;
  TFileSpecParts& Parts_;
  int Flags_ = 0;
  bool Critical_ = false;
};

}  // namespace

int ParseFileSpec(TFileSystem& fileSystem, const std::string& spec, int option, TFileSpecParts& parts) {
  return TExamination(fileSystem, option, parts).Run(spec);
}
