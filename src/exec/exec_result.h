#pragma once
// The runner's result words. 0x00xx: the child ran and ended with exit
// code xx. Otherwise the high byte tells the class of failure; where a
// name below is a base, the low byte adds the detail.
enum : int {
  exBreak = 0x0100,         // the child was ended by SIGINT
  exSignal = 0x0200,        // + the number of the signal that ended the child
  exNoSwapTarget = 0x0101,  // no swap target could be prepared
  exNotFound = 0x0200,      // the program was not found; minus ParseFileSpec's
                            // negative result: the name is unusable
  exNoDirectory = 0x0202,   // the program name's directory does not exist
  exBadName = 0x0203,       // wildcards, no name part or a bad sequence of dots
  exNameCriticalError = 0x0206,   // a critical error while the name was examined
  exNoCommandProcessor = 0x0207,  // a batch file or the shell, but no COMSPEC
  // A DOS program's command line that DOSBox cannot pass on as it is
  // (above the signal numbers, which end at 0x0240).
  exTailTooLong = 0x0280,      // the tail exceeds DOS's 126 characters
  exNotShortName = 0x0281,     // a name in the tail, or the program's, does not fit 8.3
  exTailNotPassable = 0x0282,  // "|" outside quotes, or a control character
  exNoDriveLetter = 0x0283,    // more directories than the drive letters C: to X:
  // The program name or the command line is longer than the 255
  // characters a child's line may have; nothing was started.
  exLineTooLong = 0x0284,
  exLoadFailed = 0x0300,          // + DOS error: the child could not be started
  exDosBoxFailed = 0x031F,        // DOSBox ended without starting the DOS program
  exSwapWriteFailed = 0x0502,     // the swap image could not be written
  exBadRedirection = 0x0600,      // a malformed redirection in the command line
  exRedirectionFailed = 0x0600,   // + DOS error: a redirection file could not be opened
};
