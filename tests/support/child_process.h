#pragma once
// Runs part of a test in a forked child, for what must not touch the test
// process itself: lowered resource limits, or dropped root rights so that
// file permissions apply.
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// The child's exit code (0..255), or -1 when it did not exit normally.
inline int RunInChild(const std::function<int()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// For the child: gives up root so that permissions are checked. False when
// that fails (the caller should then report a distinct exit code).
inline bool DropRootRights() {
  if (::geteuid() != 0) return true;
  const passwd* nobody = ::getpwnam("nobody");
  uid_t uid = nobody ? nobody->pw_uid : 65534;
  gid_t gid = nobody ? nobody->pw_gid : 65534;
  return ::setgid(gid) == 0 && ::setuid(uid) == 0;
}

// For the child: files may grow to at most bytes; a longer write fails
// with EFBIG instead of killing the process.
inline bool LimitFileSize(rlim_t bytes) {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{bytes, bytes};
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}
