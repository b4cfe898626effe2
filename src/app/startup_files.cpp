#include "app/startup_files.h"

#include "platform/dos/file_names.h"

TStartupFiles TakeStartupFiles(const std::vector<std::string>& args) {
  TStartupFiles files;
  if (args.size() != 1) return files;
  std::string name = args[0];
  // A dot anywhere, even in a directory name, keeps the name as given.
  if (name.find('.') == std::string::npos) name = ChangeExtension(name, ".ASM");
  // Keep the name as it stands on disk, so the window title and the tools
  // see the real file.
  name = ResolveFileName(name);
  if (name.empty()) return files;
  files.SourceFile = name;
  files.ErrorFile = ChangeExtension(name, ".ERR");
  return files;
}
