#include "toolchain/message_walk.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/dos/dos_text.h"
#include "platform/dos/file_names.h"
#include "platform/ui/desktop.h"
#include "platform/ui/program.h"
#include "platform/ui/services.h"
#include "platform/ui/status_line.h"
#include "toolchain/build_app.h"
#include "toolchain/line_viewer.h"
#include "toolchain/output_capture.h"

namespace {

// The viewer window open on file, front-most first; nullptr when none.
TLineViewer* OpenViewerOf(const std::string& file) {
  if (!DeskTop) return nullptr;
  TView* found = DeskTop->FirstThat([&](TView* v) {
    auto* w = dynamic_cast<TLineViewWindow*>(v);
    std::error_code ec;
    return w && std::filesystem::equivalent(w->Viewer->File, file, ec);
  });
  return found ? static_cast<TLineViewWindow*>(found)->Viewer : nullptr;
}

// The next line after from (or the last one before it) that names a
// source position; -1 when there is none.
int MessageAfter(const TLineViewer& viewer, int from, bool forward) {
  const int count = static_cast<int>(viewer.Positions.size());
  for (int i = forward ? from + 1 : from - 1; i >= 0 && i < count; i += forward ? 1 : -1)
    if (viewer.Positions[static_cast<size_t>(i)]) return i;
  return -1;
}

void Ring() {
  if (TTerminal* t = Terminal()) t->Bell();
}

}  // namespace

void StepToMessage(TBuildApp& app, bool forward) {
  std::string output = ResolveFileName(kToolOutputFile);
  if (!IsPlainFile(output)) {
    Ring();
    return;
  }
  // The viewer on the output is the walk's place when it is open; else
  // the output is read as that viewer would read it, off the screen.
  TLineViewer* viewer = OpenViewerOf(output);
  std::unique_ptr<TLineViewer> unseen;
  const TFileIdentity identity = FileIdentityOf(output);
  const bool walked = app.LastMessage.Output == identity;
  int from = -1;
  if (viewer) {
    // A current line not yet gone to (the first error after a build, or
    // one the arrow keys chose) is where the walk goes next either way.
    from = viewer->Current;
    if (!walked || app.LastMessage.Line != from) from += forward ? -1 : 1;
  } else {
    unseen = std::make_unique<TLineViewer>(TRect(0, 0, 0, 0), nullptr, nullptr, output, &app);
    viewer = unseen.get();
    from = walked ? app.LastMessage.Line : forward ? -1 : static_cast<int>(viewer->Positions.size());
  }
  int next = MessageAfter(*viewer, from, forward);
  if (next < 0) {
    Ring();
    return;
  }
  if (unseen) viewer->Current = next;
  else viewer->SetCurrent(next);
  viewer->FollowCurrent();
  if (StatusLine)
    StatusLine->ShowUntilKey(CutString(viewer->Lines[static_cast<size_t>(next)], static_cast<size_t>(StatusLine->Size.x - 1)));
}
