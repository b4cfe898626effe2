#pragma once
// Printing under test: stand-ins for lpstat and lp on PATH that log their
// arguments, and VARNO_LPT1 naming a file of the test's own directory.
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dos/printer_port.h"
#include "platform/ui/ui_fixture.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

class PrintTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Env.Set("PATH", Dir / "bin");
    Env.Set("VARNO_LPT1", Dir / "lpt1");
    std::filesystem::create_directories(Dir / "bin");
  }
  void TearDown() override {
    Term.OnDry = nullptr;
    PrinterPort().Close();
    UiTest::TearDown();
  }
  // A stand-in program: a shell script that writes each of its arguments
  // on a line of its own into <name>.log, then runs body.
  void StandIn(const std::string& name, const std::string& body) {
    std::string path = Dir.Write(
        "bin/" + name, std::string("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> ") + "'" +
                           Dir / (name + ".log") + "'" + "\n" + body + "\n");
    chmod(path.c_str(), 0755);
  }
  void Scheduler(bool withDefault = true) {
    StandIn("lpstat", withDefault ? "echo 'system default destination: Stift'"
                                  : "echo 'no system default destination'");
    StandIn("lp", "echo 'request id is Stift-1 (1 file(s))'");
  }
  std::string Log(const std::string& name) { return TTempDir::Read(Dir / (name + ".log")); }
  std::string Printed() { return TTempDir::Read(Dir / "lpt1"); }

  // Steps run one after another whenever the injected input is used up;
  // each may look at the screen and type more.
  void Steps(std::vector<std::function<void()>> steps) {
    Steps_ = std::move(steps);
    Next_ = 0;
    Term.OnDry = [this] {
      if (Next_ < Steps_.size()) Steps_[Next_++]();
    };
  }

  TTempDir Dir;
  TEnvGuard Env;

 private:
  std::vector<std::function<void()>> Steps_;
  size_t Next_ = 0;
};
