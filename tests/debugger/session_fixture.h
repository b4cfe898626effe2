#pragma once
// A debugging session on a program of tests/debugger/dos, assembled by
// NASM with its listing into a fresh directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debugger/debug_session.h"
#include "machine/memory_map.h"
#include "support/nasm.h"
#include "support/temp_dir.h"

class TSessionTest : public ::testing::Test {
 public:
  // Assembles source (NAME.asm) into NAME.COM with NAME.LST beside it.
  std::string Build(const std::string& source) {
    std::string name = source.substr(0, source.find('.'));
    std::string program = Work / (name + ".COM"), listing = Work / (name + ".LST");
    EXPECT_TRUE(AssembleWithNasm(std::string(VARNO_SOURCE_DIR) + "/tests/debugger/dos/" + source, program,
                                 {"-l", listing}))
        << source;
    return program;
  }
  void Load(TDebugSession& session, const std::string& source, bool withListing = true) {
    std::string program = Build(source);
    std::string listing = withListing ? TTempDir::Read(program.substr(0, program.size() - 4) + ".LST") : "";
    std::string error;
    ASSERT_TRUE(session.Load(program, "", listing, error)) << error;
  }
  // Runs the command's run until it stops (bounded).
  static void Finish(TDebugSession& session) {
    for (int i = 0; i < 1000 && session.Continue(std::chrono::milliseconds(50)); ++i) {
    }
  }
  // The whole memory; the BIOS's tick count, which the clock moves, as it
  // was in before.
  static std::vector<uint8_t> Memory(const TDebugSession& session, const std::vector<uint8_t>& before = {}) {
    const uint8_t* bytes = session.Machine().Memory().Bytes();
    std::vector<uint8_t> memory(bytes, bytes + kMemorySize);
    if (!before.empty())
      for (uint32_t at = BiosData(bdTicks); at < BiosData(bdTicks) + 4; ++at) memory[at] = before[at];
    return memory;
  }

  TTempDir Work;
};
