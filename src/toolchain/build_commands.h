#pragma once
// Assemble, link and make: each runs its tool on the files the IDE names,
// reports the outcome in a box and shows INFO.DPA when the tool failed.
#include <string>

class TBuildApp;

// A window title split for the object and program names: the directory
// with its separator, the name part cut to eight characters.
struct TObjectName {
  std::string Dir;
  std::string Name;
};
TObjectName SplitObjectName(const std::string& title);

void AssembleFile(TBuildApp& app);
void LinkFile(TBuildApp& app);
// Assembles and links unless the assembly failed (which Make then forgets).
void MakeProgram(TBuildApp& app);
