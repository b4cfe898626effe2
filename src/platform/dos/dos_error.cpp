#include "platform/dos/dos_error.h"

#include <cerrno>

int DosErrorFromErrno(int error) {
  switch (error) {
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR: return kDosPathNotFound;
    case EACCES:
    case EPERM: return kDosAccessDenied;
    case ENOMEM: return kDosNotEnoughMemory;
    case ENOEXEC: return kDosBadFormat;
    default: return kDosGeneralFailure;
  }
}
