#include "platform/dos/dos_error.h"

#include <cerrno>

int DosErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return deFileNotFound;
    case ENOTDIR: return dePathNotFound;
    case EACCES:
    case EPERM: return deAccessDenied;
    case ENOMEM: return deNotEnoughMemory;
    case ENOEXEC: return deBadFormat;
    default: return deGeneralFailure;
  }
}
