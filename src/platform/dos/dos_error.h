#pragma once
// System error codes in the DOS numbering that the system reports.
enum : int {
  deFileNotFound = 2,
  dePathNotFound = 3,
  deAccessDenied = 5,
  deNotEnoughMemory = 8,
  deBadFormat = 11,
  deGeneralFailure = 31,
};

// ENOENT 2, ENOTDIR 3, EACCES/EPERM 5, ENOMEM 8, ENOEXEC 11, others 31.
int DosErrorFromErrno(int err);
