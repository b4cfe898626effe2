#pragma once
// The layer that gives the application its help, its shell and the
// terminal as it was found: the help window opened on a topic (or the
// open one turned to it), the help keys of the status line turned into
// topic changes, the application palette with the help window's colours,
// the command processor run with the terminal given back, and the
// terminal's start-up state put back at the end.
#include <cstdint>
#include <string>

#include "app/base_app.h"
#include "app/video_state.h"

// The start-up state of the terminal is its first base, so that it is
// recorded before the platform starts and put back after it has stopped.
class THelpApp : public TStartupVideo, public TBaseApp {
 public:
  explicit THelpApp(const TProgInit& init);

  void GetEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  // Opens the help window on topic, or turns the open one to it.
  void ShowHelp(uint16_t topic);
  // The topic of Ctrl+F1, help on the word at the caret; here the opcode
  // index.
  virtual uint16_t WordHelpTopic();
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
