/*
 * Loads and saves source text through an editor buffer and compares the buffer and the files on
 * disk. The fixture shares one temporary directory, one editor and the LfOnly flag: Load fills the
 * flag and Save passes it on, so a test that loads first writes back the line ends it found. Tests
 * about access rights and file size limits do the restricted part in a child process, which
 * reports a failed step by its exit code, and then look at the files from the parent.
 */
#include "editor/source_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "buffer_fixture.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

class SourceFileTest : public testing::Test {
 protected:
  // Loads path into a fresh editor; returns the result.
  TLoadResult Load(const std::string& path) { return LoadSourceText(Editor, path, LfOnly); }
  TSaveResult Save(const std::string& path) { return SaveSourceText(Editor, path, LfOnly, true); }
  // Replaces the editor's text as typing would, leaving the gap in the middle.
  void Retype(const std::string& text) {
    Editor.SetSelection(0, Editor.TextLen, false);
    // The selection covers the old text, so the insertion replaces it. The length is passed in 16
    // bits, so text must stay below 65,536 bytes.
    ASSERT_TRUE(Editor.InsertText(text.data(), static_cast<uint16_t>(text.size()), false));
    Editor.SetSelection(static_cast<uint16_t>(text.size() / 2), static_cast<uint16_t>(text.size() / 2), false);
  }
  // Makes the temporary directory usable for the unprivileged child.
  void OpenDirToEveryone() { std::filesystem::permissions(Dir.Path(), std::filesystem::perms::all); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Dir.Path())) {
      names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting lets the tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  TTempDir Dir;
  TEditorBuffer Editor{MakeGrowingStorage()};
  // Starts false, so text that was typed and never loaded is saved with its CR LF kept.
  bool LfOnly = false;
};

TEST_F(SourceFileTest, SizeLimitAppliesToTheTextInTheBuffer) {
  struct {
    std::string Content;
    TLoadResult Result;
    // Expected to grow in steps of 4,096 up to 65,520: 61,441 bytes are one more than 15 steps,
    // and 16 steps would be 65,536, so the limit itself applies.
    uint16_t Capacity;
    uint16_t TextLen;
  } cases[] = {
      {std::string(65520, 'x'), TLoadResult::Loaded, 65520, 65520},
      {std::string(65521, 'x'), TLoadResult::TooLong, 0, 0},
      {"", TLoadResult::Loaded, 0, 0},
      {std::string(61441, 'x'), TLoadResult::Loaded, 65520, 61441},
      {std::string(4096, 'x'), TLoadResult::Loaded, 4096, 4096},
      // 32,760 LF become CR LF: 65,520 bytes fit, one LF more does not.
      {std::string(32760, '\n'), TLoadResult::Loaded, 65520, 65520},
      {std::string(32761, '\n'), TLoadResult::TooLong, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("file of " + std::to_string(c.Content.size()) + " bytes");
    Editor.SetTextLen(0);
    // Old text in the buffer shows that a refused file empties it: TooLong must leave length and
    // capacity at 0.
    ASSERT_TRUE(LoadText(Editor, "old text"));
    EXPECT_EQ(Load(Dir.Write("F.ASM", c.Content)), c.Result);
    EXPECT_EQ(Editor.Capacity, c.Capacity);
    EXPECT_EQ(Editor.TextLen, c.TextLen);
    EXPECT_TRUE(HoldsInvariants(Editor));
    EXPECT_FALSE(Editor.Modified);
  }
}

TEST_F(SourceFileTest, LineEndsRoundTripByteForByte) {
  struct {
    std::string Disk;
    std::string Edited;
    // True when the line ends on disk are bare LFs. A CR LF among them, or no line end at all,
    // gives false, and the text is then kept as it is.
    bool LfOnly;
  } cases[] = {
      {"mov ax,1\nret\n", "mov ax,1\r\nret\r\n", true},
      {"mov ax,1\r\nret\r\n", "mov ax,1\r\nret\r\n", false},
      {"mixed\r\nends\n", "mixed\r\nends\n", false},
      {"no end", "no end", false},
      {std::string("\x80\xFF\x1A\t\n", 5), std::string("\x80\xFF\x1A\t\r\n", 6), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Disk);
    std::string path = Dir.Write("R.ASM", c.Disk);
    ASSERT_EQ(Load(path), TLoadResult::Loaded);
    EXPECT_EQ(TextOf(Editor), c.Edited);
    EXPECT_EQ(LfOnly, c.LfOnly);
    EXPECT_EQ(Editor.CaretPos.Y, 0);
    // Split the text at every position: the halves around the gap are
    // written together.
    for (uint16_t caret = 0; caret <= Editor.TextLen; ++caret) {
      Editor.SetSelection(caret, caret, false);
      // With LfOnly set, the gap can cut a CR LF pair: in the first case caret 9 lies between the
      // CR at 8 and the LF at 9, and the saved file must still hold a single LF there.
      ASSERT_EQ(SaveSourceText(Editor, path, LfOnly, false), TSaveResult::Saved);
      ASSERT_EQ(TTempDir::Read(path), c.Disk) << "caret " << caret;
    }
  }
}

TEST_F(SourceFileTest, EditedLfOnlyFileIsWrittenWithLfOnly) {
  std::string path = Dir.Write("E.ASM", "a\nb\n");
  ASSERT_EQ(Load(path), TLoadResult::Loaded);
  Retype("a\r\nnew\r\nb\r\n");
  ASSERT_EQ(Save(path), TSaveResult::Saved);
  EXPECT_EQ(TTempDir::Read(path), "a\nnew\nb\n");
}

TEST_F(SourceFileTest, BadInputGivesAnEmptyTextAndLeavesTheFileAlone) {
  std::string binary = Dir.Write("PROG.EXE", std::string("MZ\0\0\x90", 5));
  std::filesystem::create_directory(Dir / "SUB.ASM");
  ASSERT_TRUE(LoadText(Editor, "old"));
  EXPECT_EQ(Load(binary), TLoadResult::Binary);
  EXPECT_EQ(Editor.TextLen, 0);
  EXPECT_EQ(TTempDir::Read(binary), std::string("MZ\0\0\x90", 5));
  EXPECT_EQ(Load(Dir / "SUB.ASM"), TLoadResult::ReadError);
  // PROG.EXE is a file, so nothing can lie below it. That is an error, unlike a missing name in an
  // existing directory.
  EXPECT_EQ(Load(binary + "/X.ASM"), TLoadResult::ReadError);
  // A name that does not exist yet is a new, empty text.
  EXPECT_EQ(Load(Dir / "NEW.ASM"), TLoadResult::Loaded);
  EXPECT_EQ(Editor.TextLen, 0);
  EXPECT_TRUE(HoldsInvariants(Editor));
}

TEST_F(SourceFileTest, UnreadableFileIsAReadErrorReadOnlyFileLoads) {
  std::string secret = Dir.Write("SECRET.ASM", "x");
  std::string readOnly = Dir.Write("RO.ASM", "mov ax,1\r\n");
  ::chmod(secret.c_str(), 0);
  ::chmod(readOnly.c_str(), 0444);
  OpenDirToEveryone();
  int code = RunInChild([&] {
    // Root may read files whatever their mode, so the rights must go first; 99 keeps a failure to
    // drop them apart from the failed checks 1 to 3.
    if (!DropRootRights()) return 99;
    TEditorBuffer editor(MakeGrowingStorage());
    bool lfOnly;
    if (LoadSourceText(editor, secret, lfOnly) != TLoadResult::ReadError) return 1;
    if (LoadSourceText(editor, readOnly, lfOnly) != TLoadResult::Loaded) return 2;
    return editor.TextLen == 10 ? 0 : 3;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(SourceFileTest, BackupHoldsThePreviousVersion) {
  std::string prog = Dir / "PROG.ASM";
  std::string inc = Dir.Write("PROG.INC", "old include\r\n");
  Retype("first\r\n");
  ASSERT_EQ(Save(prog), TSaveResult::Saved);
  EXPECT_FALSE(std::filesystem::exists(Dir / "PROG.BAK"));  // nothing to keep yet
  Retype("second\r\n");
  ASSERT_EQ(Save(prog), TSaveResult::Saved);
  EXPECT_EQ(TTempDir::Read(prog), "second\r\n");
  EXPECT_EQ(TTempDir::Read(Dir / "PROG.BAK"), "first\r\n");
  // One backup name serves every extension of the same name.
  ASSERT_EQ(Save(inc), TSaveResult::Saved);
  EXPECT_EQ(TTempDir::Read(Dir / "PROG.BAK"), "old include\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"PROG.ASM", "PROG.BAK", "PROG.INC"}));
  // The dot in the directory name must not be taken for the start of an extension.
  EXPECT_EQ(BackupName("/a.b/prog"), "/a.b/prog.BAK");
}

TEST_F(SourceFileTest, SaveWithoutWriteRightsIsACreateError) {
  std::string dir = Dir / "RO";
  std::filesystem::create_directory(dir);
  std::string existing = Dir.Write("RO/OLD.ASM", "old\r\n");
  ::chmod(dir.c_str(), 0555);
  std::string readOnlyFile = Dir.Write("LOCKED.ASM", "locked\r\n");
  ::chmod(readOnlyFile.c_str(), 0444);
  OpenDirToEveryone();
  Retype("new\r\n");
  int code = RunInChild([&] {
    if (!DropRootRights()) return 99;
    if (SaveSourceText(Editor, dir + "/NEW.ASM", false, true) != TSaveResult::CreateError) return 1;
    if (SaveSourceText(Editor, existing, false, true) != TSaveResult::CreateError) return 2;
    // The directory is writable here, so replacing the file by a rename would succeed; the file's
    // own mode has to stop the save, and before a backup is made.
    if (SaveSourceText(Editor, readOnlyFile, false, true) != TSaveResult::CreateError) return 3;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TTempDir::Read(existing), "old\r\n");
  EXPECT_EQ(TTempDir::Read(readOnlyFile), "locked\r\n");
  EXPECT_FALSE(std::filesystem::exists(Dir / "LOCKED.BAK"));
}

TEST_F(SourceFileTest, WriteFailingHalfWayKeepsTheOldTextInFileAndBackup) {
  std::string path = Dir.Write("BIG.ASM", "old version\r\n");
  Retype(std::string(20000, 'x'));
  int code = RunInChild([&] {
    // The limit holds for the child alone; the 20,000 bytes pass it at 8,192, in the middle of the
    // write.
    if (!LimitFileSize(8192)) return 99;
    return SaveSourceText(Editor, path, false, true) == TSaveResult::WriteError ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TTempDir::Read(path), "old version\r\n");
  // The backup is already in place when the write fails.
  EXPECT_EQ(TTempDir::Read(Dir / "BIG.BAK"), "old version\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"BIG.ASM", "BIG.BAK"}));  // no temporary left
}

}  // namespace
