#pragma once
// An application on a memory terminal, for the view tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/term/cp437.h"
#include "platform/term/memory_terminal.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/window.h"

// An application that keeps every command reaching it.
class TRecordingApplication : public TApplication {
 public:
  using TApplication::TApplication;
  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    if (event.What == evCommand) {
      Commands.push_back(event.Message.Command);
      ClearEvent(event);
    }
  }
  std::vector<uint16_t> Commands;
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { UseTerminal(&Term); }
  void TearDown() override {
    App.reset();
    UseTerminal(nullptr);
  }

  template <class App = TApplication, class... Args>
  App& Start(Args&&... args) {
    auto app = std::make_unique<App>(std::forward<Args>(args)...);
    App& ref = *app;
    this->App = std::move(app);
    return ref;
  }
  // Runs the loop until the injected input is used up, and presents what
  // it drew last.
  void Run() {
    App->Run();
    App->FlushScreen();
  }
  // Draws and presents the screen now.
  void Show() {
    App->DrawView();
    App->FlushScreen();
  }
  std::string Row(int y) const { return Term.RowUtf8(y); }
  // n cells of row y from column x, in UTF-8.
  std::string Cells(int y, int x, int n) const {
    std::string out;
    for (unsigned char c : Term.Row(y).substr(x, n)) AppendUtf8(out, Cp437ToUnicode(c));
    return out;
  }

  TMemoryTerminal Term{80, 25};
  std::unique_ptr<TProgram> App;
};
