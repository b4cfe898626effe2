#pragma once
// The DOS error codes the runner reports in the low byte of its results,
// mapped from POSIX errno values.
inline constexpr int kDosFileNotFound = 2;
inline constexpr int kDosPathNotFound = 3;
inline constexpr int kDosAccessDenied = 5;
inline constexpr int kDosNotEnoughMemory = 8;
inline constexpr int kDosBadFormat = 11;
inline constexpr int kDosGeneralFailure = 31;

// ENOENT 2, ENOTDIR 3, EACCES/EPERM 5, ENOMEM 8, ENOEXEC 11, others 31.
int DosErrorFromErrno(int error);
