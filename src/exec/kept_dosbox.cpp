#include "exec/kept_dosbox.h"

#include <chrono>

#include "exec/env_var.h"
#include "platform/dos/local_clock.h"
#include "platform/dos/temporary_dir.h"
#include "platform/dos/whole_file.h"

namespace {

const unsigned char kWaiterImage[] =
#include "exec/dosbox_waiter.inc"
    ;

// The first waiter of an instance writes it, before it looks for a job.
constexpr const char* kBaseName = "BASE.BIN";
constexpr const char* kGoTemporaryName = "GO.TMP";

// After the job's result the waiter is back within milliseconds; one that
// is not is taken for broken (a program left DOS unusable).
constexpr auto kWaiterGrace = std::chrono::seconds(1);

std::string RunFile(const char* name) { return std::string(kRunDirName) + "/" + name; }

// XDG_RUNTIME_DIR is where the files of a running program belong; without
// a usable one, the temporary directory.
std::string ParentDirectory(TFileSystem& fileSystem) {
  std::string runtime = GetEnvVar("XDG_RUNTIME_DIR");
  TFileInfo info;
  if (!runtime.empty() && runtime.front() == '/' && PlainForDosBox(runtime) && fileSystem.Stat(runtime, info) == 0 &&
      info.IsDirectory && info.Writable)
    return runtime;
  return TemporaryDirectory(PlainForDosBox);
}

// The date (word year, byte month, byte day) and the BIOS tick count of
// the time of day (dword), little-endian, as the waiter takes them.
std::string ClockForWaiter() {
  TLocalTime now = LocalTimeNow();
  uint32_t ticks = TicksSinceMidnight(now);
  const unsigned char bytes[] = {static_cast<unsigned char>(now.Year),  static_cast<unsigned char>(now.Year >> 8),
                                 static_cast<unsigned char>(now.Month), static_cast<unsigned char>(now.Day),
                                 static_cast<unsigned char>(ticks),     static_cast<unsigned char>(ticks >> 8),
                                 static_cast<unsigned char>(ticks >> 16), static_cast<unsigned char>(ticks >> 24)};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace

bool TKeptDosBox::RunExists(const char* name) const {
  TFileInfo info;
  return Services_.FileSystem->Stat(Dir_->Path() + "/" + RunFile(name), info) == 0;
}

bool TKeptDosBox::Run(const TJob& job, const TFinish& finish, int& result) {
  TChildOutcome outcome;
  if (Pid_ > 0 && !Services_.Launcher->KeptRunning(Pid_, outcome)) Pid_ = -1;
  if (Pid_ < 0 || job.DosBox != DosBox_) End();
  // A second attempt only for a kept instance found gone before the job.
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool reused = Pid_ > 0;
    if (!reused && !Prepare()) return false;
    if (WriteJob(job) != 0) {
      End();
      return false;
    }
    auto ended = [&] {
      Pid_ = -1;
      // Gone before it took the job (ended while it waited): another takes it.
      if (reused && !RunExists(kStartedName)) {
        End();
        return false;
      }
      result = finish(Dir_->Path(), true, outcome);
      End();
      return true;
    };
    if (!reused) {
      if (!Launch(job.DosBox)) {
        End();
        return false;
      }
      // Up: its first waiter is there.
      if (!Services_.Launcher->WaitKept(Pid_, [&] { return RunExists(kBaseName); }, outcome)) return ended();
    }
    // The time of day at the last moment: DOSBox held stopped keeps its clock.
    if (Dir_->WriteFile(RunFile(kGoTemporaryName), ClockForWaiter()) != 0 ||
        Dir_->Rename(RunFile(kGoTemporaryName), RunFile(kGoName)) != 0) {
      End();
      return false;
    }
    if (reused) Services_.Launcher->PauseKept(Pid_, false);
    std::chrono::steady_clock::time_point resultSeen;
    bool back = Services_.Launcher->WaitKept(
        Pid_,
        [&] {
          if (RunExists(kReadyName)) return true;
          if (!RunExists(kResultName)) return false;
          auto now = std::chrono::steady_clock::now();
          if (resultSeen == std::chrono::steady_clock::time_point()) resultSeen = now;
          return now - resultSeen > kWaiterGrace;
        },
        outcome);
    if (!back) {
      if (ended()) return true;
      continue;
    }
    std::string answer;
    bool clean = ReadFileBytes(Dir_->Path() + "/" + RunFile(kReadyName), answer) && answer == "0";
    if (!clean) {
      Services_.Launcher->EndKept(Pid_);
      Pid_ = -1;
    }
    result = finish(Dir_->Path(), false, outcome);
    if (!clean) {
      End();
      return true;
    }
    Services_.Launcher->PauseKept(Pid_, true);
    ClearJob();
    return true;
  }
  return false;
}

bool TKeptDosBox::Prepare() {
  auto dir = std::make_unique<TPrivateDir>();
  if (dir->Create(ParentDirectory(*Services_.FileSystem)) != 0) return false;
  int error = dir->MakeDir(kRunDirName);
  if (!error)
    error = dir->WriteFile(RunFile(kWaiterName),
                           std::string_view(reinterpret_cast<const char*>(kWaiterImage), sizeof kWaiterImage));
  if (!error) error = dir->WriteFile(RunFile(kLoopName), KeptDosBoxLoop());
  if (!error) error = dir->WriteFile(kConfigName, KeptDosBoxConfig(dir->Path()));
  if (error) return false;
  Dir_ = std::move(dir);
  Mounted_.clear();
  return true;
}

bool TKeptDosBox::Launch(const std::string& dosBox) {
  TFileService& files = *Services_.Files;
  int log = files.Open(Dir_->Path() + "/" + kLogName, TOpenMode::Create);
  // Not the terminal: a program of another process group that read it
  // would be stopped.
  int nothing = files.Open("/dev/null", TOpenMode::Read);
  TChildSpec spec;
  spec.Path = dosBox;
  spec.Arguments = {"-noconsole", "-conf", Dir_->Path() + "/" + kConfigName};
  spec.Environment = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"};
  spec.StandardHandles[0] = nothing;
  spec.StandardHandles[1] = spec.StandardHandles[2] = log;
  bool started = log >= 0 && nothing >= 0 && Services_.Launcher->StartKept(spec, Pid_) == 0;
  if (log >= 0) files.Close(log);
  if (nothing >= 0) files.Close(nothing);
  if (!started) {
    Pid_ = -1;
    return false;
  }
  DosBox_ = dosBox;
  return true;
}

int TKeptDosBox::WriteJob(const TJob& job) {
  TPrivateDir& dir = *Dir_;
  for (char letter : Mounted_)
    if (int error = dir.Remove(std::string(1, letter))) return error;
  std::string letters;
  for (const TDosDrive& drive : job.Drives->All()) {
    if (int error = dir.Link(std::string(1, drive.Letter), drive.HostDir)) return error;
    letters += drive.Letter;
  }
  int error = dir.WriteFile(RunFile(kJobName), KeptDosBoxJob(dir.Path(), Mounted_, *job.Drives, *job.Script));
  Mounted_ = letters;
  if (!error && job.Input) error = dir.WriteFile(RunFile(kInputName), *job.Input);
  return error;
}

void TKeptDosBox::ClearJob() {
  for (const char* name : {kStartedName, kResultName, kOutputName, kInputName, kReadyName, kJobName})
    Dir_->Remove(RunFile(name));
}

void TKeptDosBox::End() {
  if (Pid_ > 0) Services_.Launcher->EndKept(Pid_);
  Pid_ = -1;
  Dir_.reset();
  Mounted_.clear();
}
