#pragma once
// Running the child with the IDE's memory blocks swapped out: the image is
// written, the redirections opened, the blocks' pages released, the child
// run, and the image read back into the same blocks.
#include <string>

#include "exec/dosbox_run.h"
#include "exec/redirections.h"
#include "exec/swap_target.h"

// Called before the IDE ends with exit code 255 because its memory could
// not be read back after a child; the application gives the terminal
// back here.
using TSwapInFailureHook = void (*)();
void SetSwapInFailureHook(TSwapInFailureHook hook);

// target is null when nothing is swapped; dosRun, when given, runs the
// child through DOSBox. Returns ExecSwap's result word.
int SpawnSwapped(const TExecServices& services, TSwapTarget* target, const std::string& progName,
                 const std::string& cmdLine, const TRedirectionNames& names, bool forCommandProcessor,
                 TDosBoxRun* dosRun = nullptr);
