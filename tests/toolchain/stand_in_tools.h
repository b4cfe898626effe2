#pragma once
// Stand-ins for TASM.EXE, TLINK.EXE, TD286.EXE and the user's program:
// shell scripts that log their arguments, one per line in brackets,
// write chosen text to standard output and standard error, and end with a
// chosen exit code.
#include <sys/stat.h>

#include <string>

#include "support/temp_dir.h"

struct TStandIn {
  std::string Out;       // to standard output
  std::string Err;       // to standard error
  int ExitCode = 0;
};

// The tool name in dir/sub; every run appends "NAME" and its bracketed
// arguments to dir/calls.log.
inline std::string WriteStandIn(const TTempDir& dir, const std::string& sub, const std::string& name,
                                const TStandIn& tool) {
  auto quote = [](const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  };
  std::string log = quote(dir / "calls.log");
  std::string script = "#!/bin/sh\n"
                       "{ printf '%s' " + quote(name) + "; for a in \"$@\"; do printf '[%s]' \"$a\"; done; echo; } >> " +
                       log + "\nprintf '%s' " + quote(tool.Out) + "\nprintf '%s' " + quote(tool.Err) +
                       " >&2\nexit " + std::to_string(tool.ExitCode) + "\n";
  std::string path = dir.Write(sub + name, script);
  chmod(path.c_str(), 0755);
  return path;
}

// A stand-in TASM.EXE in dir/sub that reports as the real one does, on
// host paths: "**Error** NAME(7) Illegal instruction" with NAME the source
// as its command line gave it (the word with the first comma, less "/t"),
// or, with include, an error in MAKROS/IO.INC(3) beside it. Exit code 1.
inline std::string WriteReportingStandIn(const TTempDir& dir, const std::string& sub, bool include) {
  std::string script =
      "#!/bin/sh\n"
      "for a in \"$@\"; do case \"$a\" in *,*) src=${a%%,*}; src=${src#/t}; break ;; esac; done\n";
  if (include)
    script += "case \"$src\" in */*) src=${src%/*}/MAKROS/IO.INC ;; *) src=MAKROS/IO.INC ;; esac\n"
              "printf '**Error** %s(3) Undefined symbol\\r\\n' \"$src\"\n";
  else
    script += "printf '**Error** %s(7) Illegal instruction\\r\\n' \"$src\"\n";
  std::string path = dir.Write(sub + "TASM.EXE", script + "exit 1\n");
  chmod(path.c_str(), 0755);
  return path;
}
