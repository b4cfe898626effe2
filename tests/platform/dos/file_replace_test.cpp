#include "platform/dos/file_replace.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "refused_links.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

// Cuts the text in the middle so that the save has to join two pieces in order: "abc" goes in as
// "a" and "bc", and "x" as an empty piece and "x".
TReplaceStatus Replace(const std::string& path, std::string_view text, const std::string& backup = "") {
  size_t half = text.size() / 2;
  return ReplaceWholeFile(path, {text.substr(0, half), text.substr(half)}, backup);
}

// Saves a text too long for a 4 KB file-size limit, in a child; true
// when the save reported the write error.
bool OversizedSaveFails(const std::string& path, const std::string& backup) {
  std::string big(10000, 'x');
  // The exit code keeps the causes apart: 99 when the limit could not be set, 1 when the save
  // ended in some other way, 0 for the expected write error. With 10000 bytes against a limit of
  // 4096 the text cannot be written whole.
  return RunInChild([&] {
    if (!LimitFileSize(4096)) return 99;
    return Replace(path, big, backup) == TReplaceStatus::WriteFailed ? 0 : 1;
  }) == 0;
}

// Starts from zeros, so a failed stat gives zeros instead of undefined values. Since stat follows
// symbolic links, the result describes the target.
struct stat StatOf(const std::string& path) {
  struct stat info{};
  ::stat(path.c_str(), &info);
  return info;
}

// Drops the file type bits but keeps setuid, setgid and sticky next to the permissions: 0100640
// gives 0640.
mode_t ModeOf(const std::string& path) { return StatOf(path).st_mode & 07777; }

// Includes dot files, so a forgotten temporary shows up. Directory order is unspecified, hence the
// sort before comparing with a fixed list.
std::vector<std::string> Entries(const TTempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileReplace, ReplacedFileKeepsItsModeAndALinkStaysALink) {
  TTempDir dir;
  std::string real = dir.Write("real/PROG.ASM", "old");
  ::chmod(real.c_str(), 0640);
  std::string link = dir / "LINK.ASM";
  std::filesystem::create_symlink(real, link);

  // Renaming a new file onto the link's own name would turn the link into a regular file; the save
  // has to work on the target instead.
  ASSERT_EQ(Replace(link, "new text"), TReplaceStatus::Replaced);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(TTempDir::Read(real), "new text");
  EXPECT_EQ(ModeOf(real), 0640u);

  // A new file gets the usual permissions, not those of the temporary.
  mode_t mask = ::umask(022);
  // The mask is fixed around this save so that the result does not depend on the caller's: 0666
  // without 022 is 0644.
  ASSERT_EQ(Replace(dir / "NEW.ASM", "abc"), TReplaceStatus::Replaced);
  ::umask(mask);
  EXPECT_EQ(ModeOf(dir / "NEW.ASM"), 0644u);
}

TEST(FileReplace, DanglingLinkGetsItsTargetCreated) {
  TTempDir dir;
  std::filesystem::create_directory(dir / "src");
  // Both link targets are relative and count from the directory of the link: CHAIN.ASM leads to
  // LINK.ASM, and that to src/PROG.ASM, which does not exist yet.
  std::filesystem::create_symlink("src/PROG.ASM", dir / "LINK.ASM");
  std::filesystem::create_symlink("LINK.ASM", dir / "CHAIN.ASM");
  ASSERT_EQ(Replace(dir / "CHAIN.ASM", "created"), TReplaceStatus::Replaced);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "CHAIN.ASM"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINK.ASM"));
  EXPECT_EQ(TTempDir::Read(dir / "src/PROG.ASM"), "created");

  // A link to itself has no end to follow, so the save must give up with an error.
  std::filesystem::create_symlink("LOOP.ASM", dir / "LOOP.ASM");
  EXPECT_EQ(Replace(dir / "LOOP.ASM", "x"), TReplaceStatus::CreateFailed);
}

// Each case must keep the file's inode (so every other name and the owner
// see the new text) and leave a complete backup.
TEST(FileReplace, FilesANewFileWouldChangeAreWrittenInPlace) {
  TTempDir dir;
  std::string path = dir.Write("PROG.ASM", "old text");
  std::string backup = dir / "PROG.BAK";

  // A second hard link.
  ASSERT_EQ(::link(path.c_str(), (dir / "OTHER.ASM").c_str()), 0);
  ino_t inode = StatOf(path).st_ino;
  ASSERT_EQ(Replace(path, "linked new", backup), TReplaceStatus::Replaced);
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(TTempDir::Read(dir / "OTHER.ASM"), "linked new");
  EXPECT_EQ(TTempDir::Read(backup), "old text");
  EXPECT_NE(StatOf(backup).st_ino, inode);
  std::filesystem::remove(dir / "OTHER.ASM");

  // Another owner, or another group, each alone (the test runs as root,
  // which may write it).
  if (::geteuid() == 0) {
    std::string before = "linked new";
    for (auto [uid, gid] : {std::pair<uid_t, gid_t>{65534, ::getegid()}, {::geteuid(), 65534}}) {
      SCOPED_TRACE(std::to_string(uid) + ":" + std::to_string(gid));
      ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
      std::string text = "owned by " + std::to_string(uid) + ":" + std::to_string(gid);
      ASSERT_EQ(Replace(path, text, backup), TReplaceStatus::Replaced);
      EXPECT_EQ(StatOf(path).st_ino, inode);
      EXPECT_EQ(StatOf(path).st_uid, uid);
      EXPECT_EQ(StatOf(path).st_gid, gid);
      EXPECT_EQ(TTempDir::Read(path), text);
      EXPECT_EQ(TTempDir::Read(backup), before);
      before = text;
    }
  }
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"PROG.ASM", "PROG.BAK"}));
}

// A POSIX ACL as its extended attribute holds it: the owner rw, user
// 1234 r, the group r, the mask r, others nothing.
std::string AclOfUser1234() {
  std::string acl;
  auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(2, 4);  // version
  for (auto [tag, perm, id] : {std::tuple{0x01, 6, ~0u}, {0x02, 4, 1234u}, {0x04, 4, ~0u}, {0x10, 4, ~0u},
                               {0x20, 0, ~0u}}) {
    put(tag, 2);
    put(perm, 2);
    put(id, 4);
  }
  return acl;
}

std::map<std::string, std::string> AttributesOf(const std::string& path) {
  std::map<std::string, std::string> attributes;
  char names[4096];
  ssize_t length = ::listxattr(path.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
    char value[4096];
    ssize_t size = ::getxattr(path.c_str(), names + at, value, sizeof value);
    attributes[names + at] = std::string(value, size > 0 ? static_cast<size_t>(size) : 0);
  }
  return attributes;
}

// A new file in the old one's place gets its extended attributes and its
// ACL, and no ACL the directory would give a new file.
TEST(FileReplace, ANewFileKeepsTheExtendedAttributesOfTheOld) {
  TTempDir dir;
  std::string acl = AclOfUser1234();
  std::string own = dir.Write("OWN.ASM", "old");
  ASSERT_EQ(::setxattr(own.c_str(), "user.note", "Kurs 3", 6, 0), 0);
  ASSERT_EQ(::setxattr(own.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
  std::string plain = dir.Write("sub/PLAIN.ASM", "old");
  ASSERT_EQ(::setxattr((dir / "sub").c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0), 0);
  for (const std::string& path : {own, plain}) {
    SCOPED_TRACE(path);
    std::map<std::string, std::string> before = AttributesOf(path);
    mode_t mode = ModeOf(path);
    ino_t inode = StatOf(path).st_ino;
    ASSERT_EQ(Replace(path, "new text"), TReplaceStatus::Replaced);
    EXPECT_NE(StatOf(path).st_ino, inode) << "written in place";
    EXPECT_EQ(AttributesOf(path), before);
    EXPECT_EQ(ModeOf(path), mode);
  }
}

// An attribute this user may read but not set (here one of the security
// namespace) cannot go to a new file: the file is written in place.
TEST(FileReplace, AFileWithAnAttributeThatCannotBeCopiedIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to set the attribute";
  TTempDir dir;
  std::string sub = dir / "work";
  std::filesystem::create_directory(sub);
  std::string path = dir.Write("work/PROG.ASM", "old");
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
  std::filesystem::permissions(sub, std::filesystem::perms::all);
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_EQ(::setxattr(path.c_str(), "user.note", "Kurs 3", 6, 0), 0);
  ASSERT_EQ(::setxattr(path.c_str(), "security.varno", "label", 5, 0), 0);
  std::map<std::string, std::string> before = AttributesOf(path);
  ino_t inode = StatOf(path).st_ino;
  int code = RunInChild([&] {
    if (!DropRootRights()) return 99;
    return Replace(path, "new text", sub + "/PROG.BAK") == TReplaceStatus::Replaced ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TTempDir::Read(path), "new text");
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(AttributesOf(path), before);
  EXPECT_EQ(TTempDir::Read(sub + "/PROG.BAK"), "old");
}

TEST(FileReplace, WritableFileInAReadOnlyDirectoryIsSavedInPlace) {
  TTempDir dir;
  std::string sub = dir / "RO";
  std::filesystem::create_directory(sub);
  std::string path = dir.Write("RO/PROG.ASM", "old");
  // The child without root rights has to pass through the top directory to reach RO.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
  if (::geteuid() == 0) ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ::chmod(path.c_str(), 0666);
  ::chmod(sub.c_str(), 0555);
  // Root ignores permission bits, so the child gives up its rights first. With mode 0555 neither a
  // temporary nor a backup can be created in the directory, yet the save must succeed because the
  // file itself is writable.
  int code = RunInChild([&] {
    if (!DropRootRights()) return 99;
    if (Replace(path, "new text", sub + "/PROG.BAK") != TReplaceStatus::Replaced) return 1;
    return TTempDir::Read(path) == "new text" ? 0 : 2;
  });
  EXPECT_EQ(code, 0);
}

// The mark of a write in place is made new, never through a link another
// user planted at its name.
TEST(FileReplace, ALinkPlantedAtTheInPlaceMarkIsNotFollowed) {
  TTempDir dir;
  std::string path = dir.Write("PROG.ASM", "old text");
  ASSERT_EQ(::link(path.c_str(), (dir / "OTHER.ASM").c_str()), 0);
  std::filesystem::create_symlink(dir / "planted", dir / ".PROG.ASM.varno-partly");
  ASSERT_EQ(Replace(path, "new text"), TReplaceStatus::Replaced);
  EXPECT_EQ(TTempDir::Read(dir / "OTHER.ASM"), "new text");
  EXPECT_FALSE(std::filesystem::exists(dir / "planted"));
}

TEST(FileReplace, FailedInPlaceWriteLeavesTheOldText) {
  TTempDir dir;
  std::string path = dir.Write("PROG.ASM", "old text");
  // The second link forces the write in place, where a failure can hit the file itself and not
  // just a temporary.
  ASSERT_EQ(::link(path.c_str(), (dir / "OTHER.ASM").c_str()), 0);
  EXPECT_TRUE(OversizedSaveFails(path, dir / "PROG.BAK"));
  EXPECT_EQ(TTempDir::Read(path), "old text");
  EXPECT_EQ(TTempDir::Read(dir / "PROG.BAK"), "old text");
}

TEST(FileReplace, TemporariesOfAnInterruptedSaveGoAtTheNextSave) {
  TTempDir dir;
  std::string path = dir.Write("PROG.ASM", "old");
  // Suffixes of six characters after ".varno-" mark leftovers of a save, whether of the file or of
  // its backup. "notmine" has seven and must stay, as must the leftover that belongs to OTHER.ASM.
  dir.Write(".PROG.ASM.varno-a1b2c3", "half a text");
  dir.Write(".PROG.BAK.varno-linked", "old");
  dir.Write(".OTHER.ASM.varno-a1b2c3", "another file's");
  dir.Write(".PROG.ASM.varno-notmine", "a longer name");
  ASSERT_EQ(Replace(path, "new", dir / "PROG.BAK"), TReplaceStatus::Replaced);
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{".OTHER.ASM.varno-a1b2c3", ".PROG.ASM.varno-notmine",
                                                     "PROG.ASM", "PROG.BAK"}));
}

// Also after a save that failed in between (like one killed before it
// wrote): the file is still cut off then.
TEST(FileReplace, AFileCutOffByAnInterruptedWriteInPlaceDoesNotBecomeTheBackup) {
  for (bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "in place" : "atomic");
    TTempDir dir;
    std::string path = dir.Write("PROG.ASM", "the first ha");
    if (inPlace) ASSERT_EQ(::link(path.c_str(), (dir / "OTHER.ASM").c_str()), 0);
    dir.Write("PROG.BAK", "the complete old version");
    // This marker tells the next save that PROG.ASM is cut off. It has to outlast the failed save
    // below, or the save after it would take "the first ha" as the backup.
    dir.Write(".PROG.ASM.varno-partly", "");
    EXPECT_TRUE(OversizedSaveFails(path, dir / "PROG.BAK"));
    EXPECT_EQ(TTempDir::Read(path), "the first ha");
    ASSERT_EQ(Replace(path, "new", dir / "PROG.BAK"), TReplaceStatus::Replaced);
    EXPECT_EQ(TTempDir::Read(dir / "PROG.BAK"), "the complete old version");
    std::vector<std::string> left = {"PROG.ASM", "PROG.BAK"};
    // OTHER.ASM sorts before PROG.ASM, so it goes to the front to match the sorted listing.
    if (inPlace) left.insert(left.begin(), "OTHER.ASM");
    EXPECT_EQ(Entries(dir), left);
  }
}

// Where links are refused the backup is a copy; either way a failed write
// keeps the file where it was, and the backup beside it.
TEST(FileReplace, BackupKeepsTheOldFileUnlessItIsItsOwnBackup) {
  for (bool linksRefused : {false, true}) {
    SCOPED_TRACE(linksRefused ? "links refused" : "links allowed");
    TTempDir dir;
    std::string path = dir.Write("PROG.ASM", "v1");
    std::string backup = dir.Write("PROG.BAK", "v0");
    std::optional<TLinksRefused> refused;
    // The refusal lasts until the end of this pass, so it covers the failing saves below as well.
    if (linksRefused) refused.emplace();
    ASSERT_EQ(Replace(path, "v2", backup), TReplaceStatus::Replaced);
    EXPECT_EQ(TTempDir::Read(backup), "v1");
    EXPECT_EQ(TTempDir::Read(path), "v2");

    EXPECT_TRUE(OversizedSaveFails(path, backup));
    EXPECT_EQ(TTempDir::Read(path), "v2");
    // The backup is made before the new text is written, so even the failed save has moved it on
    // from "v1" to "v2".
    EXPECT_EQ(TTempDir::Read(backup), "v2");
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"PROG.ASM", "PROG.BAK"}));

    // Saving PROG.BAK itself must not delete it first: a failed write
    // leaves it as it was.
    EXPECT_TRUE(OversizedSaveFails(backup, backup));
    EXPECT_EQ(TTempDir::Read(backup), "v2");
  }
}

TEST(FileReplace, WritingPastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
  TTempDir dir;
  std::string path = dir.Write("PROG.ASM", "old");
  std::string big(10000, 'x');
  int code = RunInChild([&] {
    rlimit limit{4096, 4096};
    // The default action of SIGXFSZ ends the process. It is set explicitly so that the save itself
    // has to turn the signal into a write error; otherwise the child would not exit with 0.
    if (::signal(SIGXFSZ, SIG_DFL) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 99;
    return Replace(path, big) == TReplaceStatus::WriteFailed ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TTempDir::Read(path), "old");
}

TEST(FileReplace, SavedIdentityIsTheFileOnDisk) {
  TTempDir dir;
  std::string path = dir / "PROG.ASM";
  TFileIdentity saved;
  ASSERT_EQ(ReplaceWholeFile(path, {"abc"}, "", &saved), TReplaceStatus::Replaced);
  EXPECT_TRUE(saved.Exists);
  EXPECT_EQ(saved.Size, 3u);
  // The identity handed out by the save must equal one taken afresh from the path, or the saved
  // file would look changed by someone else.
  EXPECT_EQ(saved, FileIdentityOf(path));
}

}  // namespace
