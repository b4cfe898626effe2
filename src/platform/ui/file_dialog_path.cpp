/*
 * Sorts typed text into a directory, a wildcard or a file by expanding it against the directory
 * shown and testing the full path in that order. Both path helpers cut after the last separator,
 * so their two results joined give the path back. The service is asked just whether a path is a
 * directory; a file that does not exist still comes back as a file name.
 */
#include "platform/ui/file_dialog_path.h"

#include "platform/dos/directory_service.h"
#include "platform/dos/dos_text.h"

namespace {

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

std::string DirectoryOf(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string NameOf(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

TFileDialogTarget InterpretFileInput(std::string_view text, const std::string& dir,
                                     const std::string& wildcard, TDirectoryService& service) {
  TFileDialogTarget target;
  target.Wildcard = wildcard;
  // Blanks around a typed name are never meant; file names rarely end in one.
  std::string name(Trim(text, " "));
  std::string full = ExpandPath(name, dir);
  if (name.empty() || full.back() == '/' || service.IsDirectory(full)) {
    target.Kind = TFileDialogTarget::TKind::Directory;
    target.Dir = WithSlash(full);
    return target;
  }
  if (HasWildcards(NameOf(full))) {
    target.Kind = TFileDialogTarget::TKind::Wildcard;
    target.Dir = DirectoryOf(full);
    target.Wildcard = NameOf(full);
    return target;
  }
  target.Dir = DirectoryOf(full);
  std::string base = NameOf(full);
  size_t dot = wildcard.rfind('.');
  if (base.find('.') == std::string::npos && dot != std::string::npos) {
    std::string ext = wildcard.substr(dot);
    // "HELLO" with "*.ASM" has ext ".ASM" and ends in "HELLO.ASM"; "*.*" gives ".*" and "*." gives
    // ".", and both leave the name as typed.
    if (ext.size() > 1 && !HasWildcards(ext)) full += ext;
  }
  target.FileName = full;
  return target;
}
