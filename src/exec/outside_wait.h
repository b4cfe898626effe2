#pragma once
// Waits on what lies outside VARNO (a FIFO whose writer sends nothing, a
// reader that takes nothing) while the terminal is given back: Ctrl+C
// (interrupt_signal.h) and every ending signal (end_signal.h) break them
// off, so that neither finds VARNO stuck, and the program can end in
// order with its texts rescued.

// Waits until handle is ready for events (POLLIN or POLLOUT); false when
// the wait was broken off, or had been before it began.
bool WaitForHandle(int handle, short events);
// Whether Ctrl+C or an ending signal asks VARNO to stop what it does.
bool StopRequested();
