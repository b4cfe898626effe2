#pragma once
// The build commands against stand-in tools in a temporary workspace: the
// current directory is the workspace (INFO.DPA lands there), the tools sit
// in its tools/ directory. Every box that comes up is read off the screen
// and closed with Enter.
#include <fstream>
#include <sstream>

#include "build_fixture.h"
#include "stand_in_tools.h"
#include "support/env_guard.h"
#include "toolchain/line_viewer.h"

class BuildFlowTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    Cd = std::make_unique<TChangeDir>(Work.Path());
    Host->Tools = Work.Path() + "/tools/";
    Host->SourceFile = "HELLO.ASM";
  }
  void TearDown() override {
    BuildTest::TearDown();
    Cd.reset();
  }
  void Tool(const std::string& name, const TStandIn& tool) { WriteStandIn(Work, "tools/", name, tool); }
  // Runs action; answers every box with keys (Enter when none are given
  // for it) and keeps the screen of each.
  template <class F>
  void Answer(F&& action, std::vector<std::vector<TKeyCode>> keys = {}) {
    Boxes.clear();
    Term.OnDry = [&] {
      if (Boxes.size() >= 10) return;
      App->FlushScreen();
      Boxes.push_back(Term.TextUtf8());
      size_t i = Boxes.size() - 1;
      if (i < keys.size())
        for (TKeyCode k : keys[i]) Term.InjectKey(k);
      else
        Term.InjectKey(kbEnter);
    };
    action();
    Term.OnDry = nullptr;
    App->FlushScreen();
  }
  bool BoxSaid(const std::string& text) const {
    for (const std::string& b : Boxes)
      if (b.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> Calls() const {
    std::ifstream in(Work / "calls.log");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  TLineViewWindow* Viewer() const {
    return dynamic_cast<TLineViewWindow*>(DeskTop->FirstThat([](TView* v) {
      return dynamic_cast<TLineViewWindow*>(v) != nullptr;
    }));
  }
  // A window that the build names: the file's edit window.
  void OpenSource(const std::string& path) { Host->OpenEditWindow(path); }

  TTempDir Work;
  TEnvGuard Env;
  std::unique_ptr<TChangeDir> Cd;
  std::vector<std::string> Boxes;
};
