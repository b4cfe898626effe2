#pragma once
// An application that serves the build commands, on the memory terminal,
// with a tool prefix the test chooses.
#include <typeinfo>

#include "build/build_app.h"
#include "editor/edit_window.h"
#include "platform/ui/controls_fixture.h"
#include "platform/ui/desktop.h"

class TBuildTestApp : public TApplication, public TBuildApp {
 public:
  const std::string& ToolPrefix() const override { return Tools; }
  TEditWindow* TopEditWindow() override {
    return dynamic_cast<TEditWindow*>(
        DeskTop->FirstThat([](TView* v) { return typeid(*v) == typeid(TEditWindow); }));
  }
  void OpenEditWindow(const std::string& fileName) override {
    InsertWindow(new TEditWindow(DeskTop->GetExtent(), fileName, 1));
    Opened.push_back(fileName);
  }
  std::string Tools;
  std::vector<std::string> Opened;
};

class BuildTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Host = &Start<TBuildTestApp>();
  }
  // Runs the modal code with input injected before; whileOpen runs once
  // when the input first runs dry (a dialog or box is then up).
  template <class F>
  void WithInput(F&& action, std::function<void()> whileOpen = {}) {
    Term.OnDry = [&, check = std::move(whileOpen)]() mutable {
      if (!check) return;
      auto run = std::move(check);
      check = nullptr;
      App->FlushScreen();
      run();
    };
    action();
    Term.OnDry = nullptr;
  }
  TBuildTestApp* Host = nullptr;
};
