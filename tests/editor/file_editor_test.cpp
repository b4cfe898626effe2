/*
 * Checks the file side of the editor: loading by name, saving with a backup, the questions asked
 * before text is lost, and the lock that tells other processes who has a file open. Tests put real
 * files into a temporary directory, open editors on them and read the result back from disk.
 * Dialogs are scripted: a test queues the dialog it expects with its answer, makes the call that
 * raises it, then compares the recorded dialogs and names. Whatever needs a second process or a
 * resource limit runs in a child that reports through its exit code.
 */
#include "editor/file_editor.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "buffer_fixture.h"
#include "dialog_script.h"
#include "editor/editor_commands.h"
#include "editor/search_options.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

// Tests hold their editors in locals, so these are destroyed before the directory and the dialog
// script they work with.
class FileEditorTest : public testing::Test {
 protected:
  // A relative name is resolved against the working directory of the moment; an empty one gives an
  // untitled text.
  std::unique_ptr<TFileEditor> Open(const std::string& name) {
    return std::make_unique<TFileEditor>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, name);
  }
  // Inserts at the caret, which stands at the start after a load: "new " typed into "old\r\n"
  // gives "new old\r\n". The length is narrowed to 16 bits, so the text must stay below 65536
  // bytes. A failed ASSERT leaves only this helper, and the calling test runs on.
  static void Type(TFileEditor& editor, const std::string& text) {
    ASSERT_TRUE(editor.InsertText(text.data(), static_cast<uint16_t>(text.size()), false));
  }

  TTempDir Dir;
  // Cases and Names grow over a whole test. A test that wants to see only the latest dialogs has
  // to clear Cases first.
  TDialogScript Dialogs;
};

TEST_F(FileEditorTest, NamesBecomeFullPathsSpeltAsOnDisk) {
  Dir.Write("SRC/PROG.ASM", "mov ax,1\r\n");
  // Has to come before the first Open, because the names below are relative to this directory.
  TChangeDir cd(Dir.Path());
  // The detour through ".." and the lower case both vanish: the editor reports the one spelling
  // the directory holds.
  auto relative = Open("SRC/../SRC/prog.asm");
  EXPECT_EQ(relative->FileName, Dir / "SRC/PROG.ASM");
  EXPECT_EQ(TextOf(*relative), "mov ax,1\r\n");
  EXPECT_TRUE(relative->Valid(cmValid));
  EXPECT_FALSE(relative->Modified);

  auto fresh = Open("NEW.ASM");  // not there yet: an empty text under that name
  EXPECT_EQ(fresh->FileName, Dir / "NEW.ASM");
  EXPECT_TRUE(fresh->Valid(cmValid));
  EXPECT_TRUE(Dialogs.Cases.empty());

  auto untitled = Open("");
  EXPECT_EQ(untitled->FileName, "");
  EXPECT_TRUE(untitled->Valid(cmValid));
}

TEST_F(FileEditorTest, FilesThatCannotBeLoadedMakeTheEditorInvalid) {
  std::filesystem::create_directory(Dir / "DIR.ASM");
  // Each path fails for a different reason. The explicit length 3 keeps the NUL byte in the last
  // text; without it the string would end after "MZ".
  struct {
    std::string Path;
    int16_t Dialog;
  } cases[] = {
      {Dir / "DIR.ASM", edReadError},
      {Dir.Write("LONG.ASM", std::string(65521, 'x')), edBufferFull},
      {Dir.Write("PROG.EXE", std::string("MZ\0", 3)), edBinaryFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    Dialogs.Cases.clear();
    auto editor = Open(c.Path);
    EXPECT_FALSE(editor->Valid(cmValid));
    EXPECT_EQ(editor->TextLen, 0);
    EXPECT_EQ(Dialogs.Cases, std::vector<int16_t>{c.Dialog});
  }
  // Names was not cleared in the loop, so it spans all three cases. The dialog for a full buffer
  // adds no name, which leaves two.
  EXPECT_EQ(Dialogs.Names, (std::vector<std::string>{Dir / "DIR.ASM", Dir / "PROG.EXE"}));
}

TEST_F(FileEditorTest, SaveWritesTheTextAndClearsTheModifiedMark) {
  auto editor = Open(Dir.Write("PROG.ASM", "old\r\n"));
  Type(*editor, "new ");
  ASSERT_TRUE(editor->Modified);
  TEvent save;
  save.What = evCommand;
  save.Message.Command = cmSave;
  editor->HandleEvent(save);
  // A handled command is consumed, so no other view acts on it again.
  EXPECT_EQ(save.What, evNothing);
  EXPECT_FALSE(editor->Modified);
  EXPECT_EQ(TTempDir::Read(Dir / "PROG.ASM"), "new old\r\n");
  // The backup holds what was on disk before the save, with BAK in place of the extension.
  EXPECT_EQ(TTempDir::Read(Dir / "PROG.BAK"), "old\r\n");
}

TEST_F(FileEditorTest, BackupOnlyWithTheBackupOption) {
  // The options are global to the process, so the old value is put back right after the save and
  // before the check.
  uint16_t saved = EditorOptions;
  EditorOptions &= ~eoBackupFiles;
  auto editor = Open(Dir.Write("PROG.ASM", "old\r\n"));
  Type(*editor, "x");
  EXPECT_TRUE(editor->Save());
  EditorOptions = saved;
  EXPECT_FALSE(std::filesystem::exists(Dir / "PROG.BAK"));
}

TEST_F(FileEditorTest, FailedSaveKeepsTextAndModifiedMark) {
  std::string path = Dir.Write("PROG.ASM", "old\r\n");
  auto editor = Open(path);
  Type(*editor, std::string(20000, 'x'));
  // The file size limit would hit every later write of the process, so it is set in a child only.
  // The child works on its own copy of the editor and the dialog script, hence the verdict is
  // formed there and returned as exit code: 0 for success, 1 for a wrong result, 99 if the limit
  // could not be set.
  int code = RunInChild([&] {
    if (!LimitFileSize(4096)) return 99;
    bool saved = editor->Save();
    // 20000 typed bytes plus the 5 of "old\r\n" make 20005, well over the limit of 4096, so the
    // write fails.
    return !saved && editor->Modified && editor->TextLen == 20005 &&
                   Dialogs.Cases == std::vector<int16_t>{edWriteError}
               ? 0
               : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TTempDir::Read(path), "old\r\n");

  // A file in a directory that is gone cannot be created.
  auto orphan = Open(Dir / "GONE/X.ASM");
  Type(*orphan, "x");
  EXPECT_FALSE(orphan->Save());
  EXPECT_TRUE(orphan->Modified);
  EXPECT_EQ(Dialogs.Cases.back(), edCreateError);
}

TEST_F(FileEditorTest, ClosingAModifiedTextAsksFirst) {
  std::string path = Dir.Write("PROG.ASM", "old\r\n");
  {
    auto editor = Open(path);
    EXPECT_TRUE(editor->Valid(cmClose));  // unmodified: no question
    Type(*editor, "x");
    // The three answers in turn: Cancel refuses the close and leaves the text modified, Yes saves
    // and allows it, No allows it without writing.
    Dialogs.Expect(edSaveModified, cmCancel);
    EXPECT_FALSE(editor->Valid(cmClose));
    Dialogs.Expect(edSaveModified, cmYes);
    EXPECT_TRUE(editor->Valid(cmQuit));
    EXPECT_EQ(TTempDir::Read(path), "xold\r\n");
    // The save cleared the modified mark; without another edit the next close would ask nothing
    // and the queued answer would stay unused.
    Type(*editor, "y");
    Dialogs.Expect(edSaveModified, cmNo);
    EXPECT_TRUE(editor->Valid(cmClose));
    // No drops the mark as well, so the same text does not raise the question a second time.
    EXPECT_FALSE(editor->Modified);
    EXPECT_EQ(TTempDir::Read(path), "xold\r\n");
    // One name per question; the close of the unmodified text added none.
    EXPECT_EQ(Dialogs.Names, (std::vector<std::string>{path, path, path}));
  }
  {
    // Untitled: Yes opens the save-as dialog; cancelling it keeps the text.
    auto editor = Open("");
    Type(*editor, "draft");
    Dialogs.Cases.clear();
    Dialogs.Expect(edSaveUntitled, cmYes);
    Dialogs.Expect(edSaveAs, cmCancel);
    EXPECT_FALSE(editor->Valid(cmClose));
    EXPECT_EQ(Dialogs.Cases, (std::vector<int16_t>{edSaveUntitled, edSaveAs}));
    EXPECT_TRUE(editor->Modified);
    EXPECT_EQ(editor->FileName, "");

    // The cancelled round left the text modified and untitled, so the same pair of dialogs comes
    // again.
    Dialogs.Expect(edSaveUntitled, cmYes);
    Dialogs.Expect(edSaveAs, cmOK, ChooseName(Dir / "DRAFT.ASM"));
    EXPECT_TRUE(editor->Valid(cmClose));
    EXPECT_EQ(editor->FileName, Dir / "DRAFT.ASM");
    EXPECT_EQ(TTempDir::Read(Dir / "DRAFT.ASM"), "draft");
  }
}

TEST_F(FileEditorTest, SaveAsHandsTheCurrentNameToTheDialog) {
  std::string path = Dir.Write("PROG.ASM", "text\r\n");
  auto editor = Open(path);
  TChangeDir cd(Dir.Path());
  Dialogs.Expect(edSaveAs, cmOK, ChooseName("COPY.ASM"));
  EXPECT_TRUE(editor->SaveAs());
  EXPECT_EQ(Dialogs.Names, std::vector<std::string>{path});
  // The chosen name is relative and becomes a full path, just as on opening.
  EXPECT_EQ(editor->FileName, Dir / "COPY.ASM");
  EXPECT_EQ(TTempDir::Read(Dir / "COPY.ASM"), "text\r\n");
}

TEST_F(FileEditorTest, ClipboardIsSavedUnderANameItDoesNotKeep) {
  auto clip = Open("");
  // The clipboard is recognised through this global pointer. It must be reset before the test
  // ends, since the editor it points to dies with the test.
  Clipboard = clip.get();
  clip->SetUndoEnabled(false);
  Type(*clip, "clip text");
  // Typing into the clipboard sets no modified mark, so it raises no question about saving.
  EXPECT_FALSE(clip->Modified);
  Dialogs.Expect(edSaveAs, cmOK, ChooseName(Dir / "CLIP.TXT"));
  EXPECT_TRUE(clip->SaveAs());
  EXPECT_EQ(TTempDir::Read(Dir / "CLIP.TXT"), "clip text");
  EXPECT_EQ(clip->FileName, "");
  Clipboard = nullptr;
}

TEST_F(FileEditorTest, SaveCommandsAreEnabledWhileActive) {
  auto editor = Open("");
  // Starts from an empty set, so the commands found enabled below can only come from the
  // activation.
  TView::CurCommandSet = TCommandSet();
  editor->SetState(sfActive, true);
  EXPECT_TRUE(TView::CommandEnabled(cmSave));
  EXPECT_TRUE(TView::CommandEnabled(cmSaveAs));
  editor->SetState(sfActive, false);
  EXPECT_FALSE(TView::CommandEnabled(cmSave));
  EXPECT_FALSE(TView::CommandEnabled(cmSaveAs));
}

// Another program writes the file after it was loaded: a save asks, and
// anything but Yes keeps the other program's text.
TEST_F(FileEditorTest, SavingOverAFileChangedOnDiskAsksFirst) {
  std::string path = Dir.Write("PROG.ASM", "loaded\r\n");
  auto editor = Open(path);
  Type(*editor, "mine ");
  Dir.Write("PROG.ASM", "written by another program\r\n");
  for (uint16_t answer : {cmNo, cmCancel}) {
    Dialogs.Expect(edFileChanged, answer);
    EXPECT_FALSE(editor->Save());
    EXPECT_EQ(TTempDir::Read(path), "written by another program\r\n");
    EXPECT_TRUE(editor->Modified);
  }
  Dialogs.Expect(edFileChanged, cmYes);
  EXPECT_TRUE(editor->Save());
  EXPECT_EQ(TTempDir::Read(path), "mine loaded\r\n");
  // Its own save is no change by another program.
  Type(*editor, "again ");
  // No answer is queued here; the count of three dialogs below shows that this save did not ask.
  EXPECT_TRUE(editor->Save());
  EXPECT_EQ(Dialogs.Cases, (std::vector<int16_t>{edFileChanged, edFileChanged, edFileChanged}));
  EXPECT_EQ(Dialogs.Names.back(), path);
}

TEST_F(FileEditorTest, AnUnmodifiedTextIsOfferedAgainWhenItsFileChanged) {
  std::string path = Dir.Write("PROG.ASM", "old\r\n");
  auto editor = Open(path);
  TEvent regained;
  regained.What = evCommand;
  regained.Message.Command = cmFocusRegained;
  auto comeBack = [&] {
    // Works on a copy, because handling an event may change it and the command is sent several
    // times.
    TEvent event = regained;
    editor->HandleEvent(event);
  };
  comeBack();
  EXPECT_TRUE(Dialogs.Cases.empty()) << "nothing changed";

  Dir.Write("PROG.ASM", "changed once\r\n");
  Dialogs.Expect(edReloadFile, cmNo);
  comeBack();
  EXPECT_EQ(TextOf(*editor), "old\r\n");
  // The file still differs from the text, but this change was already declined. The final list of
  // two dialogs proves that nothing was asked here.
  comeBack();  // asked once per change
  Dir.Write("PROG.ASM", "changed twice\r\n");
  Dialogs.Expect(edReloadFile, cmYes);
  comeBack();
  EXPECT_EQ(TextOf(*editor), "changed twice\r\n");
  EXPECT_FALSE(editor->Modified);

  // A modified text is not offered; its save asks instead.
  Type(*editor, "x");
  Dir.Write("PROG.ASM", "changed three times\r\n");
  comeBack();
  EXPECT_EQ(Dialogs.Cases, (std::vector<int16_t>{edReloadFile, edReloadFile}));
}

TEST_F(FileEditorTest, ASecondProcessSeesWhoHasTheFileOpen) {
  std::string path = Dir.Write("PROG.ASM", "text\r\n");
  pid_t self = getpid();
  // Opens the file in a child process and returns 0 if it finds no holder, 1 if it finds this
  // process and 2 for any other process. The pid is taken beforehand, as getpid() in the child
  // would give the child's own.
  auto openedElsewhere = [&] {
    return RunInChild([&] {
      auto second = std::make_unique<TFileEditor>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, path);
      return second->LockHolder() == self ? 1 : second->LockHolder() == 0 ? 0 : 2;
    });
  };
  EXPECT_EQ(openedElsewhere(), 0);
  {
    auto first = Open(path);
    EXPECT_EQ(first->LockHolder(), 0);
    EXPECT_EQ(openedElsewhere(), 1);
    // Its own second window is no other process, and closing it leaves
    // the file marked.
    EXPECT_EQ(Open(path)->LockHolder(), 0);
    EXPECT_EQ(openedElsewhere(), 1);
  }
  EXPECT_EQ(openedElsewhere(), 0) << "the lock went with the editor";
  // A lock left by a process that is gone counts as free.
  Dir.Write(".PROG.ASM.varno-lock", "999999999\n");
  EXPECT_EQ(Open(path)->LockHolder(), 0);
}

// The lock belongs to the file: a second process finds it through any
// name that leads there, also after the holder's save gave the file a new
// inode; the lock file lies beside the name the holder opened.
TEST_F(FileEditorTest, EveryNameOfTheFileFindsItsLock) {
  std::string path = Dir.Write("src/PROG.ASM", "text\r\n");
  std::filesystem::create_directory(Dir / "other");
  // A relative link target is resolved from the directory of the link, so this one leads to
  // src/PROG.ASM.
  std::filesystem::create_symlink("PROG.ASM", Dir / "src/LINK.ASM");
  std::filesystem::create_symlink(path, Dir / "other/LINK.ASM");
  std::filesystem::create_symlink(Dir / "src", Dir / "linked");
  pid_t self = getpid();
  auto holderSeenFrom = [&](const std::string& name) {
    return RunInChild([&] {
      auto second = std::make_unique<TFileEditor>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, name);
      return second->LockHolder() == self ? 1 : second->LockHolder() == 0 ? 0 : 2;
    });
  };
  struct {
    std::string Held, Seen, LockFile;
  } cases[] = {
      {path, Dir / "src/LINK.ASM", Dir / "src/.PROG.ASM.varno-lock"},
      {path, Dir / "other/LINK.ASM", Dir / "src/.PROG.ASM.varno-lock"},
      {Dir / "other/LINK.ASM", path, Dir / "other/.LINK.ASM.varno-lock"},
      {path, Dir / "linked/PROG.ASM", Dir / "src/.PROG.ASM.varno-lock"},
  };
  // The holder is destroyed at the end of each round, which frees the file for the next pair of
  // names.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Held + " seen as " + c.Seen);
    auto holder = Open(c.Held);
    EXPECT_TRUE(std::filesystem::exists(c.LockFile));
    EXPECT_EQ(holderSeenFrom(c.Seen), 1);
    Type(*holder, "x");
    ASSERT_TRUE(holder->Save());
    EXPECT_EQ(holderSeenFrom(c.Seen), 1) << "after the save";
  }
  EXPECT_EQ(holderSeenFrom(path), 0);
}

// In a shared directory another user may plant a link at the lock's name:
// taking the lock replaces the link, never writes where it points.
TEST_F(FileEditorTest, ALinkPlantedAtTheLockNameIsNotFollowed) {
  std::string path = Dir.Write("PROG.ASM", "text\r\n");
  std::string victim = Dir.Write("victim", "precious");
  std::filesystem::create_symlink(victim, Dir / ".PROG.ASM.varno-lock");
  {
    auto editor = Open(path);
    EXPECT_FALSE(std::filesystem::is_symlink(Dir / ".PROG.ASM.varno-lock"));
  }
  // exists() follows links and the victim is still there, so a planted link left in place would
  // fail the second check.
  EXPECT_EQ(TTempDir::Read(victim), "precious");
  EXPECT_FALSE(std::filesystem::exists(Dir / ".PROG.ASM.varno-lock"));
}

}  // namespace
