#pragma once
// What the tests of DOS programs need: the stand-in programs assembled
// with NASM from tests/exec/dos and the child processes of the test.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/process_launcher.h"
#include "support/nasm.h"

inline bool IsOnPath(const std::string& program) {
  for (const char* dir : {"/usr/local/bin", "/usr/bin", "/bin"})
    if (access((std::string(dir) + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// Assembles tests/exec/dos/<source> into output; defines as "-DNAME=value".
inline bool AssembleDosProgram(const std::string& source, const std::string& output,
                               const std::vector<std::string>& defines = {}) {
  return AssembleWithNasm(std::string(VARNO_SOURCE_DIR) + "/tests/exec/dos/" + source, output, defines);
}

// The process ids of this process's children named name (as /proc shows it).
inline std::vector<pid_t> ChildrenNamed(const std::string& name) {
  std::vector<pid_t> children;
  DIR* proc = opendir("/proc");
  if (!proc) return children;
  while (dirent* entry = readdir(proc)) {
    pid_t pid = atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
    std::string line;
    std::getline(stat, line);
    size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    int parent = 0;
    char state;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == getpid() &&
        line.substr(open + 1, close - open - 1) == name)
      children.push_back(pid);
  }
  closedir(proc);
  return children;
}
