#pragma once
// The layer that gives the application its help and its shell: the help
// window opened on a topic (or the open one turned to it), the help keys
// of the status line turned into topic changes, the application palette
// with the help window's colours, and the command processor run with the
// terminal given back.
#include <cstdint>
#include <string>

#include "app/base_app.h"

class THelpApp : public TBaseApp {
 public:
  explicit THelpApp(const TProgInit& init);

  void GetEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  // Opens the help window on topic, or turns the open one to it.
  void ShowHelp(uint16_t topic);
  void RunDosShell();

  std::string ExeName;
  std::string HelpFileName;
  bool HelpActive = false;
};

// The help file name in the current directory, else in exeDir; empty when
// it is in neither.
std::string LocateHelpFile(const std::string& name, const std::string& exeDir);

// The directory of the running program, ending in "/" (empty when unknown).
std::string GetExeDir();
// dir with "/" appended unless it is empty or already ends in a separator
// ("/", "\") or a drive colon.
std::string AddBackslash(std::string dir);
