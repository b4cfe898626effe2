// Saves killed with SIGKILL at random moments, over and over: the file's
// name must never point at nothing, and once one save has completed its
// backup must be there and complete. Prints the counts for each way of
// saving.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "platform/dos/file_replace.h"
#include "refused_links.h"
#include "support/temp_dir.h"

namespace {

constexpr int kRuns = 200;

struct TKillCounts {
  int Runs = 0;
  int Missing = 0;
  int Partial = 0;         // the file holds none of the versions whole
  int BackupAbsent = 0;    // after a completed save
  int BackupPartial = 0;
  int TemporariesLeft = 0;  // runs after which a temporary file was left
};

// Three versions of different lengths, so that a cut one is never whole.
const std::string kVersions[] = {std::string(3000, 'a') + "\r\n", std::string(24000, 'b') + "\r\n",
                                 std::string(9000, 'c') + "\r\n"};

bool IsAVersion(const std::string& bytes) {
  for (const std::string& v : kVersions)
    if (bytes == v) return true;
  return false;
}

int TemporariesIn(const std::string& dir) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find(".varno-") != std::string::npos) ++count;
  return count;
}

// Saves path in a loop in a child and kills it after a random pause.
TKillCounts KillLoop(const std::string& dir, const std::string& path, unsigned seed) {
  auto* completed = static_cast<std::atomic<int>*>(
      ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  std::mt19937 random(seed);
  std::string backup = dir + "/PROG.BAK";
  TKillCounts counts;
  for (int run = 0; run < kRuns; ++run) {
    completed->store(0);
    pid_t child = ::fork();
    if (child == 0) {
      for (int i = 1;; ++i) {
        const std::string& text = kVersions[i % 3];
        size_t half = text.size() / 2;
        if (ReplaceWholeFile(path, {std::string_view(text).substr(0, half), std::string_view(text).substr(half)},
                             backup) == TReplaceStatus::Replaced)
          completed->fetch_add(1);
      }
    }
    ::usleep(std::uniform_int_distribution<unsigned>(0, 4000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    ++counts.Runs;
    if (!std::filesystem::exists(path)) ++counts.Missing;
    else if (!IsAVersion(TTempDir::Read(path))) ++counts.Partial;
    if (completed->load() > 0) {
      if (!std::filesystem::exists(backup)) ++counts.BackupAbsent;
      else if (!IsAVersion(TTempDir::Read(backup))) ++counts.BackupPartial;
    }
    if (TemporariesIn(dir) > 0) ++counts.TemporariesLeft;
  }
  ::munmap(completed, sizeof(std::atomic<int>));
  return counts;
}

void Report(const char* way, const TKillCounts& c) {
  std::printf("kill -9 loop, %s: runs %d, files missing %d, partial files %d, backups absent %d, "
              "partial backups %d, runs leaving temporary files %d\n",
              way, c.Runs, c.Missing, c.Partial, c.BackupAbsent, c.BackupPartial, c.TemporariesLeft);
}

TEST(FileReplaceKill, NoKillLeavesTheFileMissingOrItsBackupAbsent) {
  struct {
    const char* Way;
    bool RefuseLinks;
    bool SecondLink;  // forces the save in place
  } ways[] = {
      {"replaced through a temporary file", false, false},
      {"replaced, no hard links (backup copied)", true, false},
      {"written in place (second hard link)", false, true},
  };
  unsigned seed = 1;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Way);
    TTempDir dir;
    std::string path = dir.Write("PROG.ASM", kVersions[0]);
    if (way.SecondLink) std::filesystem::create_hard_link(path, dir / "OTHER.ASM");
    std::optional<TLinksRefused> refused;
    if (way.RefuseLinks) refused.emplace();
    TKillCounts counts = KillLoop(dir.Path(), path, seed++);
    Report(way.Way, counts);
    EXPECT_EQ(counts.Missing, 0);
    EXPECT_EQ(counts.BackupAbsent, 0);
    EXPECT_EQ(counts.BackupPartial, 0);
    if (!way.SecondLink) EXPECT_EQ(counts.Partial, 0);
    // The next save removes what the killed ones left.
    ASSERT_EQ(ReplaceWholeFile(path, {kVersions[1]}, dir / "PROG.BAK"), TReplaceStatus::Replaced);
    EXPECT_EQ(TemporariesIn(dir.Path()), 0);
  }
}

}  // namespace
