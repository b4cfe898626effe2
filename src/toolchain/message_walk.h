#pragma once
// Alt+F8 and Alt+F7: from one message of the last tool output (INFO.DPA)
// that names a source position to the next or the previous one. The
// source opens at that line as Enter in the viewer opens it, the viewer's
// current line (when it is open) moves along, and the message stands in
// the status line until the next key. Past the last one (or before the
// first) the bell rings and nothing else happens.
#include "platform/dos/file_identity.h"

class TBuildApp;

// Where the walk stands while no viewer is open on the output: the line
// of the message last gone to, in the version of the file it was read
// from.
struct TMessagePlace {
  TFileIdentity Output;
  int Line = -1;
};

void StepToMessage(TBuildApp& app, bool forward);
inline void NextMessage(TBuildApp& app) { StepToMessage(app, true); }
inline void PreviousMessage(TBuildApp& app) { StepToMessage(app, false); }
