/*
 * Tries the allowed kinds of swap storage in turn until one can be prepared, after dropping the
 * target of an earlier call so its storage is free.
 */
#include "exec/swap_target.h"

int PrepareSwap(const TExecServices& services, int mode, const std::string& swapFileName,
                uint64_t paragraphs, std::unique_ptr<TSwapTarget>& target) {
  target.reset();
  if (mode & swEms) target = MakeEmsSwapTarget(*services.Ems, paragraphs);
  if (!target && (mode & swXms)) target = MakeXmsSwapTarget(*services.Xms, paragraphs);
  if (!target && (mode & swFile)) target = MakeFileSwapTarget(*services.Files, mode, swapFileName, paragraphs);
  return target ? target->Kind() : -1;
}
