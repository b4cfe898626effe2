#pragma once
// Gives the terminal back when the program ends without doing it itself:
// at exit(), on SIGINT, SIGTERM, SIGHUP and SIGQUIT (the last three only
// while end_signal.h does not end the program in order), and on crash
// signals. The handlers write a saved reset string and set the saved
// terminal modes with async-signal-safe calls only, run the emergency
// hooks, then end the process by the signal's default action. One
// terminal is guarded at a time.
#include <string_view>

#include <termios.h>

// Guards the terminal: modesFd gets the modes back, outFd the reset bytes.
// Installs the handlers, keeping the ones they replace. False when the
// reset string is too long to keep.
bool ArmTerminalRestore(int modesFd, int outFd, const termios& modes, std::string_view resetBytes);

// The terminal was given back in order: the handlers found at arming are
// put back and nothing happens at exit.
void DisarmTerminalRestore();

// Run by the handlers after the terminal is given back: rescue writes what
// must not be lost, report tells the user about it. Both must be
// async-signal-safe.
void SetEmergencyHooks(void (*rescue)(), void (*report)());

// The handlers' way out, for a signal handler that must end the program at
// once: the terminal back, the hooks, then sig's default action.
[[noreturn]] void EmergencyEnd(int sig);

// Ends the process by sig's default action.
[[noreturn]] void EndBySignal(int sig);
