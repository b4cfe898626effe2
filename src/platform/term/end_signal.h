#pragma once
// SIGHUP, SIGTERM and SIGQUIT end the program in order rather than at
// once: the handler only notes the signal and wakes the input wait through
// a pipe; the terminal backend then reports that its input has ended, the
// event loop ends, the unsaved texts are rescued, the terminal is given
// back, and EndBySignal (terminal_restore.h) ends the process as the signal would have. A
// second such signal while the first is still pending ends at once, by
// way of the emergency end of terminal_restore.h.

// Installs the handlers for the rest of the run; a signal that is ignored
// (nohup) stays ignored. Call once, before the terminal is taken.
void InstallOrderlyEnd();
// Whether the handlers are installed: the terminal's own signal guard
// then leaves these signals alone.
bool OrderlyEndInstalled();

// The read end of the pipe, or -1.
int EndSignalFd();
// The signal that asked the program to end, 0 while none has.
int PendingEndSignal();

// While the texts are out of memory for a child program, the emergency
// end would rescue what is not there: a second signal is held, and ends
// the program as soon as the hold is released.
void HoldEmergencyEnd(bool hold);
