#pragma once
// The IDE on the memory terminal, started in a temporary workspace with a
// configuration file; records every command that reaches the application.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/clock_view.h"
#include "app/ide_app.h"
#include "platform/term/memory_terminal.h"
#include "support/temp_dir.h"

class TRecordingIdeApp : public TIdeApp {
 public:
  void HandleEvent(TEvent& event) override {
    if (event.What == evCommand) Commands.push_back(event.Message.Command);
    TIdeApp::HandleEvent(event);
  }
  std::vector<uint16_t> Commands;
};

class IdeAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Work.Write("VARNO.CFG", "BP-PFAD: /opt/tasm/\r\nENDUNG: *.*\r\n");
    Cd = std::make_unique<TChangeDir>(Work.Path());
    TClockView::TimeOfDay = [](int& h, int& m) { h = 13; m = 45; };
    TProgram::UseTerminal(&Term);
  }
  void TearDown() override {
    App.reset();
    TProgram::UseTerminal(nullptr);
  }
  TRecordingIdeApp& Start(std::vector<std::string> args = {}) {
    TIdeApp::Arguments = std::move(args);
    App = std::make_unique<TRecordingIdeApp>();
    return *App;
  }
  // Runs the event loop until the injected input is used up; the step
  // after each dry spell may look at the screen and inject more.
  void RunWith(std::vector<std::function<void()>> steps) {
    size_t next = 0;
    Term.OnDry = [&] {
      if (next < steps.size()) steps[next++]();
    };
    App->Run();
    Term.OnDry = nullptr;
  }

  TTempDir Work;
  std::unique_ptr<TChangeDir> Cd;
  TMemoryTerminal Term{80, 25};
  std::unique_ptr<TRecordingIdeApp> App;
};
