#include "exec/dosbox_script.h"

namespace {

constexpr const char* kSettings =
    "[sdl]\n"
    "fullscreen=false\n"
    "[dosbox]\n"
    "memsize=16\n"
    "[cpu]\n"
    "core=auto\n"
    "cycles=max\n"
    "[mixer]\n"
    "nosound=true\n"
    "[midi]\n"
    "mpu401=none\n"
    "mididevice=none\n"
    "[sblaster]\n"
    "sbtype=none\n"
    "oplmode=none\n"
    "[gus]\n"
    "gus=false\n"
    "[speaker]\n"
    "pcspeaker=false\n"
    "tandy=off\n"
    "disney=false\n"
    "[joystick]\n"
    "joysticktype=none\n"
    "[serial]\n"
    "serial1=disabled\n"
    "serial2=disabled\n"
    "serial3=disabled\n"
    "serial4=disabled\n"
    "[ipx]\n"
    "ipx=false\n";

// Batch lines expand "%"; doubled, it stands for itself.
std::string WithPercentDoubled(const std::string& text) {
  std::string doubled;
  for (char c : text) {
    doubled += c;
    if (c == '%') doubled += '%';
  }
  return doubled;
}

std::string RunDrivePath(const char* name) { return std::string(1, TDosDrives::kRunLetter) + ":\\" + name; }

std::string Mount(char letter, const std::string& privateDir, const std::string& name) {
  return "MOUNT " + std::string(1, letter) + " \"" + privateDir + "/" + name + "\"";
}

std::string MountRunDrive(const std::string& privateDir) {
  return Mount(TDosDrives::kRunLetter, privateDir, kRunDirName);
}

}  // namespace

bool PlainForDosBox(std::string_view dir) {
  for (unsigned char c : dir)
    if (c < 0x20 || c == 0x7F || c == '"' || c == '%') return false;
  return true;
}

std::string DosBoxConfig(const std::string& privateDir, const TDosDrives& drives) {
  std::string config = kSettings;
  config += "[autoexec]\n@ECHO OFF\n";
  for (const TDosDrive& drive : drives.All()) config += Mount(drive.Letter, privateDir, std::string(1, drive.Letter)) + "\n";
  config += MountRunDrive(privateDir) + "\n";
  config += "CALL " + RunDrivePath(kBatchName) + "\nEXIT\n";
  return config;
}

std::string KeptDosBoxConfig(const std::string& privateDir) {
  // The variable the jobs set is there from the start, so that the
  // environment, and the memory behind it, is the same before every job.
  return std::string(kSettings) + "[autoexec]\n@ECHO OFF\n" + MountRunDrive(privateDir) + "\nSET VARNORC=0\nCALL " +
         RunDrivePath(kLoopName) + "\nEXIT\n";
}

std::string KeptDosBoxLoop() {
  return "@ECHO OFF\r\n:NEXT\r\n" + RunDrivePath(kWaiterName) + "\r\nIF ERRORLEVEL 1 GOTO END\r\nCALL " +
         RunDrivePath(kJobName) + "\r\nGOTO NEXT\r\n:END\r\n";
}

std::string KeptDosBoxJob(const std::string& privateDir, std::string_view lastLetters, const TDosDrives& drives,
                          const TDosBoxScript& script) {
  std::string job = "@ECHO OFF\r\n" + std::string(1, TDosDrives::kRunLetter) + ":\r\n";
  for (char letter : lastLetters) job += "MOUNT -u " + std::string(1, letter) + "\r\n";
  for (const TDosDrive& drive : drives.All())
    job += Mount(drive.Letter, privateDir, std::string(1, drive.Letter)) + "\r\n";
  // As in a DOSBox of its own, the program does not see the variable.
  job += "SET VARNORC=\r\n" + DosBoxBatch(script);
  return job + std::string(1, TDosDrives::kRunLetter) + ":\r\n";
}

std::string DosBoxBatch(const TDosBoxScript& script) {
  std::string batch = "@ECHO OFF\r\n";
  batch += "ECHO START>" + RunDrivePath(kStartedName) + "\r\n";
  batch += "C:\r\n";
  // The redirections come first: DOSBox's shell takes everything after
  // the program's name for the tail.
  std::string command;
  if (script.CaptureOutput) command += ">" + RunDrivePath(kOutputName) + " ";
  if (script.FeedInput) command += "<" + RunDrivePath(kInputName) + " ";
  command += script.ProgramDos + script.DosTail;
  batch += WithPercentDoubled(command) + "\r\n";
  // IF ERRORLEVEL n holds for every exit code from n up, so the last SET
  // that runs names the code. Internal commands leave the level alone.
  batch += "SET VARNORC=0\r\n";
  for (int level = 1; level <= 255; ++level)
    batch += "IF ERRORLEVEL " + std::to_string(level) + " SET VARNORC=" + std::to_string(level) + "\r\n";
  batch += "ECHO %VARNORC%>" + RunDrivePath(kResultName) + "\r\n";
  return batch;
}
