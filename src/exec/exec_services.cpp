/*
 * Fills the service table with the addresses of the POSIX implementations.
 */
#include "exec/exec_services.h"

TExecServices PosixExecServices() {
  return {&PosixFileSystem(), &PosixFileService(), &PosixProcessLauncher(),
          &PosixDosSystem(),  &PosixEmsManager(),  &PosixXmsManager()};
}
