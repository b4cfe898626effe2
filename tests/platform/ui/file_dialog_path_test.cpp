/*
 * Checks how a typed text, the current directory and the current wildcard become a directory, a
 * wildcard and, for a file, a full path. The disk is not touched: a fake directory service answers
 * from a fixed set of paths.
 */
#include "platform/ui/file_dialog_path.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/dos/directory_service.h"

namespace {

// Knows only which paths are directories.
class TFakeDirectories : public TDirectoryService {
 public:
  explicit TFakeDirectories(std::set<std::string> dirs) : Dirs_(std::move(dirs)) {}
  int ReadDirectory(const std::string&, std::vector<TDirEntry>& entries) override {
    entries.clear();
    return 0;
  }
  std::string CurrentDirectory() override { return "/"; }
  int ChangeDirectory(const std::string&) override { return 0; }
  // The match is exact, so a directory is found only when asked for without a trailing slash:
  // "/src/lib", not "/src/lib/".
  bool IsDirectory(const std::string& path) override { return Dirs_.count(path) > 0; }

 private:
  std::set<std::string> Dirs_;
};

using TKind = TFileDialogTarget::TKind;

TEST(InterpretFileInput, TellsDirectoriesWildcardsAndFilesApart) {
  TFakeDirectories fs({"/src", "/src/lib", "/"});
  struct Case {
    const char* text;
    TKind kind;
    const char* dir;
    const char* wildcard;
    const char* file;
  } cases[] = {
      {"", TKind::Directory, "/src/", "*.ASM", ""},
      {"lib", TKind::Directory, "/src/lib/", "*.ASM", ""},
      {"..", TKind::Directory, "/", "*.ASM", ""},
      {"new\\", TKind::Directory, "/src/new/", "*.ASM", ""},
      {"*.INC", TKind::Wildcard, "/src/", "*.INC", ""},
      {"lib/t?st.*", TKind::Wildcard, "/src/lib/", "t?st.*", ""},
      {"hello", TKind::File, "/src/", "*.ASM", "/src/hello.ASM"},
      {"  hello.asm ", TKind::File, "/src/", "*.ASM", "/src/hello.asm"},
      {"../x/prog.a", TKind::File, "/x/", "*.ASM", "/x/prog.a"},
      {"/etc/motd", TKind::File, "/etc/", "*.ASM", "/etc/motd.ASM"},
  };
  // "new\" counts as a directory by its trailing separator alone, although the fake does not know
  // it, and the backslash becomes a slash. "hello" takes the extension of the wildcard, while
  // "hello.asm" and "prog.a" keep their own. "/x" and "/etc" are unknown too, so a file result
  // does not promise that its directory exists.
  for (const Case& c : cases) {
    TFileDialogTarget t = InterpretFileInput(c.text, "/src/", "*.ASM", fs);
    EXPECT_EQ(t.Kind, c.kind) << c.text;
    EXPECT_EQ(t.Dir, c.dir) << c.text;
    EXPECT_EQ(t.Wildcard, c.wildcard) << c.text;
    EXPECT_EQ(t.FileName, c.file) << c.text;
  }
}

TEST(InterpretFileInput, NoExtensionAddedFromAWildExtension) {
  TFakeDirectories fs({"/"});
  // Taking the extension from "*.*" would give "readme.*", which is a pattern and not a name; "*"
  // has no extension to give.
  EXPECT_EQ(InterpretFileInput("readme", "/", "*.*", fs).FileName, "/readme");
  EXPECT_EQ(InterpretFileInput("readme", "/", "*", fs).FileName, "/readme");
}

}  // namespace
