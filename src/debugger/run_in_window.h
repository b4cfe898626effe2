#pragma once
// Running a linked program on the DOS machine, on VARNO's own screen, and
// showing the screen it left again.
#include <optional>
#include <string>

#include "machine/text_video.h"

// Loads the program with the parameters and runs it until it has ended
// and a key was pressed; failures are German boxes. last receives the
// screen the program left (unless it could not be loaded).
void RunProgramInWindow(const std::string& programPath, const std::string& parameters,
                        std::optional<TTextScreen>& last);

// Shows a screen kept from a run until a key or a click.
void ShowProgramScreen(const TTextScreen& screen);
