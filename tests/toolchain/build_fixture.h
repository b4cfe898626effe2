#pragma once
// The build commands' application on the memory terminal.
#include "platform/ui/controls_fixture.h"
#include "toolchain/build_test_app.h"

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
