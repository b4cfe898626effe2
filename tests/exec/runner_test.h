#pragma once
// The fixture of the tests that run real children through ExecSwap: a
// scratch tree with the working directory work/ and the swap directory
// tmp/ (named by TMP, TMPDIR unset), the shell as the only command processor, and a
// system whose version and free memory the test chooses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exec/exec_swap.h"
#include "exec_test_support.h"
#include "fake_services.h"

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Work = Scratch.MakeDir("work");
    Tmp = Scratch.MakeDir("tmp");
    Env.Set("TMP", Tmp);
    Env.Unset("TEMP");
    Env.Unset("TMPDIR");
    Env.Unset("XDG_RUNTIME_DIR");
    Env.Unset("COMSPEC");
    Env.Set("SHELL", "/bin/sh");
    Env.Set("PATH", "/usr/bin:/bin");
    Cwd = std::make_unique<TChangeDir>(Work);
    Services = PosixExecServices();
    Services.System = &System;
  }

  int Run(const std::string& prog, const std::string& cmdLine, uint16_t method = kSwapAnywhere,
          uint16_t needed = 0xFFFF) {
    TExecRunner runner(Services);
    int result = runner.ExecSwap(prog, cmdLine, method, needed, true);
    Started = runner.ChildStarted();
    return result;
  }

  // The result, and what went to handle 1, as during a build.
  int RunCaptured(const std::string& prog, const std::string& cmdLine, std::string& output) {
    int result;
    {
      TStandardOutputToFile capture(Scratch.Path() + "INFO.DPA");
      result = Run(prog, cmdLine);
    }
    output = Scratch.Read("INFO.DPA");
    return result;
  }

  TScratchDir Scratch;
  TEnvGuard Env;
  std::unique_ptr<TChangeDir> Cwd;
  std::string Work, Tmp;
  TFakeDosSystem System;
  TExecServices Services;
  bool Started = false;  // what the last Run's runner said of its child
};
