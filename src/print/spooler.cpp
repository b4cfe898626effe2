#include "print/spooler.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/dos/file_names.h"
#include "platform/dos/file_service.h"
#include "platform/dos/file_system.h"
#include "platform/dos/process_launcher.h"
#include "platform/dos/temporary_dir.h"

namespace {

// Runs program with arguments, input from /dev/null, error output thrown
// away and standard output into output (when given). True when it ran to
// its end with exit code 0.
bool RunQuietly(TProcessLauncher& launcher, std::string_view program, std::vector<std::string> arguments,
                std::string* output) {
  TChildSpec spec;
  const char* path = std::getenv("PATH");
  spec.Path = FindExecutable(PosixFileSystem(), path ? path : "", program);
  if (spec.Path.empty()) return false;
  spec.Arguments = std::move(arguments);
  spec.TimeLimitMs = kSpoolerTimeLimitMs;

  TFileService& files = PosixFileService();
  int input = files.Open("/dev/null", TOpenMode::Read);
  int discard = files.Open("/dev/null", TOpenMode::Append);
  std::string captureName;
  int capture = -1;
  if (output) capture = files.CreateUnique(JoinPath(TemporaryDirectory(), ""), captureName);
  bool ran = false;
  if (input >= 0 && discard >= 0 && (!output || capture >= 0)) {
    spec.StandardHandles[0] = input;
    spec.StandardHandles[1] = output ? capture : discard;
    spec.StandardHandles[2] = discard;
    TChildOutcome outcome = launcher.Run(spec);
    ran = outcome.SpawnError == 0 && !outcome.Signalled && outcome.Code == 0;
  }
  if (capture >= 0) {
    // A small answer: a few lines at most are read.
    output->clear();
    files.Close(capture);
    if (int again = files.Open(captureName, TOpenMode::Read); again >= 0) {
      char buffer[4096];
      ssize_t n = files.Read(again, buffer, sizeof buffer);
      if (n > 0) output->assign(buffer, static_cast<size_t>(n));
      files.Close(again);
    }
    files.Remove(captureName);
  }
  if (input >= 0) files.Close(input);
  if (discard >= 0) files.Close(discard);
  return ran;
}

// lpstat's wording follows the locale; a default destination is the one
// answer of the form "...: NAME", the lack of one has no colon.
bool NamesDestination(std::string_view answer) {
  size_t colon = answer.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view rest = answer.substr(colon + 1);
  return rest.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

}  // namespace

bool SpoolerInstalled(TProcessLauncher& launcher) {
  std::string answer;
  return RunQuietly(launcher, "lpstat", {"-d"}, &answer) && NamesDestination(answer);
}

bool SpoolerInstalled() { return SpoolerInstalled(PosixProcessLauncher()); }

bool SpoolerSubmit(const std::string& fileName, TProcessLauncher& launcher) {
  if (fileName.empty()) return false;
  // The name in the case it has on disk, as the printer device gets it; a
  // missing file goes as it is, for lp to refuse.
  std::string argument = ResolveFileName(fileName);
  if (argument.empty()) argument = fileName;
  // A name that starts with "-" would be read as an option.
  if (argument[0] == '-') argument.insert(0, "./");
  return RunQuietly(launcher, "lp", {argument}, nullptr);
}

bool SpoolerSubmit(const std::string& fileName) { return SpoolerSubmit(fileName, PosixProcessLauncher()); }
