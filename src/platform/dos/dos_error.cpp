/*
 * Translates errno values through one switch; values without a case share code 31.
 */
#include "platform/dos/dos_error.h"

#include <cerrno>

int DosErrorFromErrno(int error) {
  switch (error) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES:
    case EPERM: return 5;
    case ENOMEM: return 8;
    case ENOEXEC: return 11;
    default: return 31;
  }
}
