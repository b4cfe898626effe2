/*
 * Holds the single copy of the search texts and options.
 */
#include "editor/search_options.h"

std::string FindText;
std::string ReplaceText;
uint16_t EditorOptions = eoPromptReplace | eoBackupFiles;
