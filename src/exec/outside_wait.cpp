/*
 * Waits in poll on the caller's handle and both signal descriptors together, so that a signal can
 * end a wait that has no time limit.
 */
#include "exec/outside_wait.h"

#include <poll.h>

#include <cerrno>

#include "platform/term/end_signal.h"
#include "platform/term/interrupt_signal.h"

bool StopRequested() { return PendingEndSignal() != 0 || InterruptPending(); }

bool WaitForHandle(int handle, short events) {
  for (;;) {
    if (StopRequested()) return false;
    pollfd fds[3] = {{handle, events, 0}, {InterruptSignalFd(), POLLIN, 0}, {EndSignalFd(), POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      return true;  // the read or write that follows reports the failure
    }
    // A stop request wins even when the handle is ready too.
    if (StopRequested()) return false;
    if (fds[0].revents) return true;
  }
}
