/*
 * Expands typed text against the shown directory and tests the result in a fixed order, directory,
 * then wildcard, then file, so the name of an existing directory is never taken for a file.
 */
#include "platform/ui/file_dialog_path.h"

#include "platform/dos/directory_service.h"
#include "platform/dos/dos_text.h"
#include "platform/dos/file_names.h"

namespace {

std::string WithSlash(std::string dir) {
  // The empty test has to come first, because back() must not be called on an empty string.
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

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
  TPathParts parts = SplitPath(full);
  target.Dir = parts.Dir;
  if (HasWildcards(parts.Name)) {
    target.Kind = TFileDialogTarget::TKind::Wildcard;
    target.Wildcard = parts.Name;
    return target;
  }
  const std::string& base = parts.Name;
  size_t dot = wildcard.rfind('.');
  if (base.find('.') == std::string::npos && dot != std::string::npos) {
    std::string ext = wildcard.substr(dot);
    // "*.ASM" gives ".ASM", which is appended; "*.*" gives ".*" and "*." only a dot, so both leave
    // the name unchanged.
    if (ext.size() > 1 && !HasWildcards(ext)) full += ext;
  }
  target.FileName = full;
  return target;
}
