#pragma once
// The settings VARNO.CFG gives the IDE, with the keyword that names each
// and the value used when the file lacks it.
#include <string>

struct TConfigList;

struct TIdeSettings {
  std::string ToolDir;  // prefix of TASM.EXE and TLINK.EXE
  std::string LibDir;
  std::string ObjDir;
  std::string IncDir;
  std::string DefaultMask;  // the open dialog's first file mask
  // "SYNTAX: AUS" starts the syntax colours switched off; any other value,
  // or none, leaves them on.
  bool StartWithSyntaxColors = true;
};

// Every key looked up from the start of list, its value cut to 79
// characters; the defaults where the key is missing or list is null.
TIdeSettings ReadIdeSettings(TConfigList* list);
