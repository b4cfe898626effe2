#pragma once
// A machine on a fresh directory as its drive C:, with the programs of
// tests/machine/dos assembled into it by NASM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/memory.h"
#include "platform/term/key_tables.h"
#include "support/nasm.h"
#include "support/temp_dir.h"

class TMachineTest : public ::testing::Test {
 protected:
  // Assembles source under name into the drive and loads it into machine.
  void LoadInto(TMachine& machine, const std::string& source, const std::string& name = "TEST.COM",
                const std::vector<std::string>& defines = {}, const std::string& parameters = "") {
    std::string dir = std::string(VARNO_SOURCE_DIR) + "/tests/machine/dos/";
    std::vector<std::string> arguments = defines;
    arguments.push_back("-I" + dir);
    ASSERT_TRUE(AssembleWithNasm(dir + source, Work / name, arguments)) << source;
    std::string error;
    ASSERT_TRUE(machine.Load(Work / name, parameters, error)) << error;
  }
  void Load(const std::string& source, const std::string& name = "TEST.COM",
            const std::vector<std::string>& defines = {}, const std::string& parameters = "") {
    LoadInto(Machine, source, name, defines, parameters);
  }
  // Runs until the program ends or waits for a key (bounded).
  static TMachineState RunToEnd(TMachine& machine) {
    for (int i = 0; i < 100 && machine.Run(1'000'000) == TMachineState::Runnable; ++i) {
    }
    return machine.State();
  }
  TMachineState Run() { return RunToEnd(Machine); }
  void Type(const std::string& text) {
    for (unsigned char c : text)
      Machine.TypeKey(c == '\r' ? kbEnter : c < 0x20 ? ControlKey(c).KeyCode : CharKey(c).KeyCode);
  }
  // A row of the screen without its trailing blanks.
  std::string Row(int row) const {
    TTextScreen screen = Machine.Screen();
    std::string text;
    for (int x = 0; x < screen.Columns; ++x)
      text += static_cast<char>(screen.Cells[static_cast<size_t>(row * screen.Columns + x)] & 0xFF);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // The word at offset in the segment DS points to.
  uint16_t Word(uint16_t offset) const { return Machine.Memory().Word(Linear(Machine.Registers().DS, offset)); }

  TTempDir Work;
  TMachine Machine;
};
