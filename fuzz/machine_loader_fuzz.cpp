// Arbitrary bytes as a DOS program, named .COM or .EXE by the first byte:
// the machine loads or refuses them, and what it loads runs for a while;
// neither may bring the host down. The program's drive is a directory of
// its own, removed at the end.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "machine/machine.h"

namespace {

class TScratchDrive {
 public:
  TScratchDrive() {
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/varno-machine-fuzz-XXXXXX";
    Dir = mkdtemp(pattern.data()) ? pattern : base;
  }
  ~TScratchDrive() {
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  std::string Dir;
};

const TScratchDrive& Drive() {
  static const TScratchDrive drive;
  return drive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string path = Drive().Dir + (data[0] & 1 ? "/FUZZ.EXE" : "/FUZZ.COM");
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data + 1),
                                                                 static_cast<std::streamsize>(size - 1));
  TMachine machine;
  std::string error;
  bool loaded = machine.Load(path, "A B", error);
  if (loaded != error.empty()) abort();
  if (loaded) {
    for (int i = 0; i < 4 && machine.Run(5'000) == TMachineState::Runnable; ++i) {
    }
    machine.TypeKey(0x1C0D);
    machine.Run(5'000);
    machine.Break();
    if (machine.State() != TMachineState::Ended) abort();
  }
  std::filesystem::remove(path);
  return 0;
}
