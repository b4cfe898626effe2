#include "exec/dosbox_run.h"

#include <limits.h>
#include <poll.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "exec/child_result.h"
#include "exec/dosbox_script.h"
#include "exec/env_var.h"
#include "exec/outside_wait.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/file_names.h"
#include "platform/dos/private_dir.h"
#include "platform/dos/temporary_dir.h"
#include "platform/dos/whole_file.h"
#include "platform/term/cp437.h"

namespace {

bool ReadSmallFile(const std::string& path, std::string& bytes) {
  return ReadWholeFile(path, [&](uint64_t size) {
           bytes.resize(size);
           return reinterpret_cast<uint8_t*>(bytes.data());
         }) == TReadStatus::Read;
}

// The caller's "<" file is copied for DOSBox before it starts, so it must
// end: a terminal would hold the IDE and an endless device fill its memory.
constexpr size_t kMostInput = 16 << 20;

enum class TInputRead { Whole, Failed, BrokenOff };

// A FIFO or a device may keep VARNO waiting for as long as it likes: each
// read waits until there is something to read, or until Ctrl+C or an
// ending signal breaks the wait off.
TInputRead ReadAll(TFileService& files, int handle, std::string& bytes) {
  char buffer[65536];
  while (bytes.size() <= kMostInput) {
    if (!WaitForHandle(handle, POLLIN)) return TInputRead::BrokenOff;
    ssize_t got = files.Read(handle, buffer, sizeof buffer);
    if (got < 0) return TInputRead::Failed;
    if (got == 0) return TInputRead::Whole;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return TInputRead::Failed;
}

// The program's output for a reader that may take nothing: in pieces a
// pipe takes at once when it has room, each after waiting for the room.
void CopyOut(TFileService& files, int handle, std::string_view bytes) {
  while (!bytes.empty() && WaitForHandle(handle, POLLOUT)) {
    ssize_t written = files.Write(handle, bytes.data(), std::min<size_t>(bytes.size(), PIPE_BUF));
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// The exit code the batch file recorded: decimal digits, then CR LF.
bool ParseExitCode(const std::string& text, int& code) {
  // from_chars stops at the CR, so "3" CR LF gives 3; an empty file gives an error.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  return error == std::errc() && end != text.data() && code >= 0 && code <= 255;
}

}  // namespace

bool IsDosProgram(TFileService& files, const std::string& path) {
  int handle = files.Open(path, TOpenMode::Read);
  if (handle < 0) return false;
  char head[4] = {};
  ssize_t got = files.Read(handle, head, sizeof head);
  files.Close(handle);
  std::string_view bytes(head, got > 0 ? static_cast<size_t>(got) : 0);
  if (bytes.starts_with("MZ") || bytes.starts_with("ZM")) return true;
  std::string name = SplitPath(path).Name;
  size_t dot = name.rfind('.');
  bool dosName = dot != std::string::npos &&
                 (strcasecmp(name.c_str() + dot, ".COM") == 0 || strcasecmp(name.c_str() + dot, ".EXE") == 0);
  return dosName && !bytes.starts_with("\x7F" "ELF") && !bytes.starts_with("#!");
}

int TDosBoxRun::Launch(TPrivateDir& dir, const TDosBoxScript& script, TChildOutcome& outcome) {
  if (int error = dir.WriteFile(std::string(kRunDirName) + "/" + kBatchName, DosBoxBatch(script))) return error;
  // Without its log DOSBox's messages would reach the caller's output.
  int log = Services_.Files->Open(dir.Path() + "/" + kLogName, TOpenMode::Create);
  if (log < 0) return -log;
  TChildSpec spec;
  spec.Path = DosBox_;
  spec.Arguments = {"-noconsole", "-conf", dir.Path() + "/" + kConfigName};
  // For a window only X11: SDL would otherwise fall back to drawing on
  // the terminal, which here is DOSBox's log.
  spec.Environment = {"SDL_AUDIODRIVER=dummy", script.CaptureOutput ? "SDL_VIDEODRIVER=dummy" : "SDL_VIDEODRIVER=x11"};
  spec.StandardHandles[1] = spec.StandardHandles[2] = log;
  outcome = Services_.Launcher->Run(spec);
  Services_.Files->Close(log);
  return 0;
}

int TDosBoxRun::Fail(int result, const std::string& why) {
  ReportLine(*Services_.Files, why);
  return result;
}

int TDosBoxRun::Prepare(const std::string& programPath, const std::string& tail) {
  TFileSystem& fileSystem = *Services_.FileSystem;
  DosBox_ = GetEnvVar("VARNO_DOSBOX");
  if (!DosBox_.empty()) {
    TFileInfo info;
    if (fileSystem.Stat(DosBox_, info) != 0)
      return Fail(exLoadFailed + kDosFileNotFound, "DOSBox nicht gefunden: VARNO_DOSBOX nennt \"" + DosBox_ + "\", das es nicht gibt.");
  } else {
    DosBox_ = FindExecutable(fileSystem, GetEnvVar("PATH"), "dosbox");
    if (DosBox_.empty())
      return Fail(exLoadFailed + kDosFileNotFound,
                  "DOSBox nicht gefunden: kein \"dosbox\" im PATH. Bitte DOSBox installieren oder VARNO_DOSBOX setzen.");
  }

  std::string currentDir, culprit;
  if (int error = fileSystem.CurrentDirectory(currentDir))
    return Fail(exLoadFailed + DosErrorFromErrno(error), "Das aktuelle Verzeichnis ist nicht lesbar.");
  Drives_.Start(currentDir);
  int error = DosFormOf(fileSystem, programPath, Drives_, ProgramDos_, culprit);
  if (!error) error = TranslateTail(fileSystem, tail, Drives_, Tail_, culprit);
  switch (error) {
    case 0: return 0;
    case exNotShortName:
      return Fail(error, "Der Name \"" + culprit + "\" passt nicht in die DOS-Form 8.3 (bis zu 8 Zeichen, Punkt, bis zu 3 Zeichen).");
    case exTailTooLong:
      return Fail(error, "Die Befehlszeile für das DOS-Programm hat " + std::to_string(culprit.size()) +
                             " Zeichen; DOS erlaubt höchstens 126.");
    case exTailNotPassable:
      return Fail(error, "Die Befehlszeile enthält ein Steuerzeichen oder ein \"|\" außerhalb von Anführungszeichen; "
                         "DOSBox gäbe sie nicht unverändert weiter.");
    case exNoDriveLetter:
      return Fail(error, "Zu viele Verzeichnisse für die DOS-Laufwerke C: bis X: (" + culprit + ").");
    default:
      return Fail(error, "Unerwarteter Fehler " + std::to_string(error) + " bei der Vorbereitung für DOSBox.");
  }
}

int TDosBoxRun::TakeInput(int handle) {
  if (handle < 0) return 0;
  TInputRead read = IsTerminal(handle) ? TInputRead::Failed : ReadAll(*Services_.Files, handle, Input_);
  if (read == TInputRead::BrokenOff)
    return Fail(exBreak, "Das Warten auf die Eingabe für das DOS-Programm wurde abgebrochen.");
  if (read == TInputRead::Failed)
    return Fail(exRedirectionFailed + DosErrorFromErrno(EIO),
                "Die Eingabe für das DOS-Programm muss eine lesbare Datei bis 16 MB sein.");
  return 0;
}

int TDosBoxRun::Run(const int handles[3]) {
  int output = handles[1] >= 0 ? handles[1] : 1;
  TDosBoxScript script;
  script.ProgramDos = ProgramDos_;
  script.DosTail = Tail_;
  script.CaptureOutput =
      !IsTerminal(output) || (GetEnvVar("DISPLAY").empty() && GetEnvVar("WAYLAND_DISPLAY").empty());
  script.FeedInput = handles[0] >= 0;
  int result;
  if (!script.CaptureOutput) {
    if (RunAlone(script, output, result)) return result;
    // The program then runs without a window, and the user is told why
    // there is none.
    ReportLine(*Services_.Files, "DOSBox erreicht keinen Bildschirm (DISPLAY=" + GetEnvVar("DISPLAY") +
                                     "); das Programm läuft ohne Fenster, ohne Tastatur.");
    script.CaptureOutput = true;
  }
  TKeptDosBox::TJob job{DosBox_, &Drives_, &script, script.FeedInput ? &Input_ : nullptr};
  auto finish = [&](const std::string& privateDir, bool ended, const TChildOutcome& outcome) {
    return Finish(privateDir, true, ended, outcome, output);
  };
  if (Kept_ && Kept_->Run(job, finish, result)) return result;
  RunAlone(script, output, result);
  return result;
}

bool TDosBoxRun::RunAlone(const TDosBoxScript& script, int output, int& result) {
  TPrivateDir dir;
  // Its name goes into DOSBox's mount commands.
  if (int error = dir.Create(TemporaryDirectory(PlainForDosBox))) {
    result = Fail(exLoadFailed + DosErrorFromErrno(error), "Für DOSBox ließ sich kein temporäres Verzeichnis anlegen.");
    return true;
  }
  const std::string runDir = std::string(kRunDirName) + "/";
  int error = dir.MakeDir(kRunDirName);
  for (const TDosDrive& drive : Drives_.All())
    if (!error) error = dir.Link(std::string(1, drive.Letter), drive.HostDir);
  if (!error && script.FeedInput) error = dir.WriteFile(runDir + kInputName, Input_);
  if (!error) error = dir.WriteFile(kConfigName, DosBoxConfig(dir.Path(), Drives_));
  TChildOutcome outcome;
  if (!error) error = Launch(dir, script, outcome);
  if (error) {
    result = Fail(exLoadFailed + DosErrorFromErrno(error), "Die Dateien für DOSBox ließen sich nicht anlegen.");
    return true;
  }
  if (outcome.SpawnError) {
    result = Fail(ChildResult(outcome, "DOSBox", *Services_.Files), "DOSBox (" + DosBox_ + ") ließ sich nicht starten.");
    return true;
  }
  // With a display named that it cannot reach, DOSBox stops before the
  // program.
  std::string bytes;
  if (!script.CaptureOutput && !outcome.Signalled && !ReadSmallFile(dir.Path() + "/" + runDir + kStartedName, bytes) &&
      ReadSmallFile(dir.Path() + "/" + kLogName, bytes) && bytes.find("Can't init SDL") != std::string::npos)
    return false;
  result = Finish(dir.Path(), script.CaptureOutput, true, outcome, output);
  return true;
}

int TDosBoxRun::Finish(const std::string& privateDir, bool captured, bool ended, const TChildOutcome& outcome,
                       int output) {
  TFileService& files = *Services_.Files;
  const std::string runPath = privateDir + "/" + kRunDirName + "/";
  // What the program wrote reaches the caller also when it was stopped: a
  // file gets its bytes, a terminal its characters.
  std::string bytes;
  if (captured && ReadSmallFile(runPath + kOutputName, bytes))
    CopyOut(files, output, IsTerminal(output) ? Cp437ToUtf8(bytes) : bytes);

  int code;
  if (ReadSmallFile(runPath + kResultName, bytes) && ParseExitCode(bytes, code)) return code;
  if (ended && outcome.Signalled) return ChildResult(outcome, "DOSBox", files);
  if (!ReadSmallFile(runPath + kStartedName, bytes))
    return Fail(exDosBoxFailed, "DOSBox ist beendet, ohne das DOS-Programm zu starten.");
  // DOSBox ends with status 0 also after an error of its own, which it
  // reports as "Exit to error:"; otherwise SIGINT or its closed window
  // ended it.
  bool ownError = ReadSmallFile(privateDir + "/" + kLogName, bytes) && bytes.find("Exit to error") != std::string::npos;
  if (!ended || outcome.Code != 0 || ownError)
    return Fail(exDosBoxFailed, "DOSBox ist abgebrochen, bevor das DOS-Programm endete.");
  return exBreak;
}
