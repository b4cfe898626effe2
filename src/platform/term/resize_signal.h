#pragma once
// SIGWINCH as a readable descriptor: the handler writes a byte into a pipe
// that the input wait polls beside the terminal.

// The read end of the pipe; installs the handler on first use. -1 when no
// pipe could be made.
int ResizeSignalFd();
// Empties the pipe; true when a resize was signalled since the last call.
bool TakeResizeSignal();
