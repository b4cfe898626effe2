#pragma once
// The DOS error codes the runner reports in the low byte of its results,
// mapped from POSIX errno values.

// ENOENT 2, ENOTDIR 3, EACCES/EPERM 5, ENOMEM 8, ENOEXEC 11, others 31.
int DosErrorFromErrno(int error);
