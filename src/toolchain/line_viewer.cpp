/*
 * Shows a text file in a scrolling window and leads from a tool's message to the source line it
 * names. ShowTextFile creates the window, whose viewer reads the whole file at once and parses
 * each line for a source position. Lines and Positions run in parallel, one entry each per line,
 * and Current indexes both. If some line has a position, keys and mouse move Current, and
 * following it looks up the host file and hands it to OpenSourceAt. The lookup uses the drives of
 * the tool run that wrote the file, if the application still knows them.
 */
#include "toolchain/line_viewer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "editor/edit_window.h"
#include "platform/dos/file_names.h"
#include "platform/term/cp437.h"
#include "platform/term/key_codes.h"
#include "platform/ui/desktop.h"
#include "platform/ui/draw_buffer.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/history_ids.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program.h"
#include "platform/ui/scroll_bar.h"
#include "toolchain/build_app.h"

namespace {

// The directory name lies in, made absolute: names in the file are
// relative to it.
std::string AbsoluteDirectoryOf(const std::string& name) {
  std::error_code ec;
  std::string dir = SplitPath(std::filesystem::absolute(name, ec).string()).Dir;
  return dir.empty() ? "/" : dir;
}

// The viewer's and the jump's own words for a file that cannot be read.
void ReportCannotOpen(const std::string& name) {
  MessageBox("Cannot open file " + NameToCp437(name) + ".", mfError | mfOKButton);
}

// Compares the files on disk, not the spellings, so a relative and an absolute name of one file
// match. With the error code a missing file gives false instead of an exception.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && std::filesystem::equivalent(a, b, ec);
}

// The directories of the sources at hand: the edit windows' files and
// SourceFile.
std::vector<std::string> SourceDirectories(const TBuildApp& host) {
  std::vector<std::string> dirs;
  auto add = [&](const std::string& file) {
    if (file.empty()) return;
    std::string dir = AbsoluteDirectoryOf(file);
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
  };
  if (DeskTop)
    DeskTop->FirstThat([&](TView* v) {
      if (auto* w = dynamic_cast<TEditWindow*>(v)) add(w->Editor->FileName);
      // False keeps FirstThat going, so that every window on the desktop is visited.
      return false;
    });
  add(host.SourceFile);
  return dirs;
}

}  // namespace

TLineViewer::TLineViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         const std::string& fileName, TBuildApp* host)
    : TScroller(bounds, hScrollBar, vScrollBar), Host_(host) {
  // Only a plain file: a FIFO or device would keep the IDE waiting.
  std::string found = ResolveFileName(fileName);
  std::FILE* file = IsPlainFile(found) ? std::fopen(found.c_str(), "rb") : nullptr;
  if (!file) {
    // The constructor cannot return a failure, so it reports the file here and leaves IsValid
    // false for Valid to answer with.
    ReportCannotOpen(fileName);
    IsValid = false;
    SetLimit(0, 0);
    return;
  }
  File = found;
  Dir_ = AbsoluteDirectoryOf(found);
  // Copied now, because a later tool run may replace the application's trace while this window
  // stays open.
  if (const std::vector<TDosDrive>* drives = host ? host->DrivesOfOutput(found) : nullptr) {
    Drives_ = *drives;
    HasDrives_ = true;
  }
  ReadLines(file);
  std::fclose(file);
  size_t width = 0;
  for (const std::string& line : Lines) width = std::max(width, line.size());
  SetLimit(static_cast<int>(width), static_cast<int>(Lines.size()));
  // Starts on the first line that can be followed. If there is none, Current stays -1 and
  // HandleEvent leaves everything to the scroller.
  auto first = std::find_if(Positions.begin(), Positions.end(), [](const auto& p) { return p.has_value(); });
  if (first != Positions.end()) SetCurrent(static_cast<int>(first - Positions.begin()));
}

void TLineViewer::ReadLines(std::FILE* file) {
  std::string line;
  // Adds to both lists at once to keep their indexes equal. The position is parsed before the move
  // empties line, and from the first 255 characters only.
  auto finish = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Positions.push_back(ParseErrorPosition(line));
    Lines.push_back(std::move(line));
    line.clear();
  };
  char buf[65536];
  size_t n;
  bool cut = false;
  while (!cut && !TProgram::LowMemory && (n = std::fread(buf, 1, sizeof buf, file)) > 0) {
    for (size_t i = 0; i < n && !cut; ++i) {
      // Tested only when a further byte arrives, so a file of exactly 16000 lines is not marked as
      // cut.
      if (Lines.size() == kMaxViewLines) {
        cut = true;
      } else if (buf[i] == '\n') {
        finish();
      } else if (line.size() < kViewLineLength) {  // the rest of a longer line is skipped
        line += buf[i];
      }
    }
  }
  // The last line may lack its line end.
  if (!cut && !line.empty()) finish();
  // What is not shown is not passed over in silence.
  if (cut) {
    Lines.push_back(ToCp437("*** Die Datei ist hier abgeschnitten: gezeigt werden ihre ersten " +
                            std::to_string(kMaxViewLines) + " Zeilen. ***"));
    // The notice names no source, but needs its entry to keep the lists the same length.
    Positions.emplace_back();
  }
}

void TLineViewer::Draw() {
  uint8_t normal = static_cast<uint8_t>(GetColor(1));
  uint8_t selected = static_cast<uint8_t>(GetColor(2));
  for (int y = 0; y < Size.y; ++y) {
    int index = Delta.y + y;
    uint8_t color = index == Current ? selected : normal;
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    if (index < static_cast<int>(Lines.size())) {
      const std::string& text = Lines[static_cast<size_t>(index)];
      // Guards substr, which throws when the start lies beyond the end of the text; a line
      // scrolled out to the left is drawn blank.
      if (static_cast<size_t>(Delta.x) < text.size())
        b.MoveStr(0, std::string_view(text).substr(static_cast<size_t>(Delta.x), static_cast<size_t>(Size.x)), color);
    }
    WriteLine(0, y, Size.x, 1, b);
  }
}

void TLineViewer::SetCurrent(int line) {
  if (Lines.empty()) return;
  Current = std::clamp(line, 0, static_cast<int>(Lines.size()) - 1);
  if (Current < Delta.y)
    ScrollTo(Delta.x, Current);
  else if (Current >= Delta.y + Size.y)
    ScrollTo(Delta.x, Current - Size.y + 1);
  // Needed even without scrolling, as the highlight has moved.
  DrawView();
}

TSourceLookup TLineViewer::SourceOf(int line) const {
  if (!Host_ || line < 0 || line >= static_cast<int>(Positions.size())) return {};
  const std::optional<TErrorPosition>& pos = Positions[static_cast<size_t>(line)];
  if (!pos) return {};
  TSourceSearch search;
  search.Drives = HasDrives_ ? &Drives_ : nullptr;
  search.ToolDir = Dir_;
  std::error_code ec;
  // Read at each lookup, so a change of directory since the window was opened counts, while Dir_
  // stays as it was then.
  search.CurrentDir = std::filesystem::current_path(ec).string();
  search.OtherDirs = SourceDirectories(*Host_);
  return LookUpSource(PosixFileSystem(), pos->File, search);
}

void TLineViewer::FollowCurrent() {
  if (!Host_ || Current < 0 || !Positions[static_cast<size_t>(Current)]) return;
  // Alt+F8 and Alt+F7 go on from here.
  Host_->LastMessage = {FileIdentityOf(File), Current};
  // The place is stored before the lookup, so it counts even when the source is not found.
  TSourceLookup source = SourceOf(Current);
  if (source.Path.empty())
    ReportCannotOpen(source.Shown);
  else
    OpenSourceAt(*Host_, source.Path, Positions[static_cast<size_t>(Current)]->Line);
}

void TLineViewer::HandleEvent(TEvent& event) {
  // Without a line to follow the viewer is a plain scroller.
  if (Current >= 0 && event.What == evKeyDown) {
    // A page keeps one line of the old view, and is at least 1 so that the keys still move in a
    // viewer of one row.
    int page = std::max(1, Size.y - 1);
    switch (event.KeyDown.KeyCode) {
      case kbUp: SetCurrent(Current - 1); break;
      case kbDown: SetCurrent(Current + 1); break;
      case kbPgUp: SetCurrent(Current - page); break;
      case kbPgDn: SetCurrent(Current + page); break;
      case kbCtrlPgUp: SetCurrent(0); break;
      case kbCtrlPgDn: SetCurrent(static_cast<int>(Lines.size()) - 1); break;
      case kbEnter: FollowCurrent(); break;
      // Other keys leave without ClearEvent, so the scroller decides what becomes of them.
      default: TScroller::HandleEvent(event); return;
    }
    ClearEvent(event);
    return;
  }
  if (Current >= 0 && event.What == evMouseDown) {
    TPoint where = MakeLocal(event.Mouse.Where);
    // A click below the last line leaves the current line where it is.
    if (Delta.y + where.y < static_cast<int>(Lines.size())) SetCurrent(Delta.y + where.y);
    if (event.Mouse.DoubleClick) FollowCurrent();
    ClearEvent(event);
    return;
  }
  TScroller::HandleEvent(event);
}

bool TLineViewer::Valid(uint16_t) { return IsValid; }

TLineViewWindow::TLineViewWindow(const TRect& bounds, const std::string& fileName, TBuildApp* host)
    : TWindow(bounds, fileName, wnNoNumber) {
  Options |= ofTileable;
  TRect r = GetExtent();
  r.Grow(-1, -1);
  TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
  TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
  Viewer = new TLineViewer(r, h, v, fileName, host);
  Insert(Viewer);
}

void ShowTextFile(TBuildApp& app, const std::string& fileName, bool noAsk) {
  if (!Application || !DeskTop) return;
  // The whole name: on POSIX a path cut at 79 characters names another file.
  std::string name = fileName;
  if (name.empty() || !noAsk) {
    TFileDialogRec rec;
    rec.Set(name);
    auto* d = new TFileDialog(name, ToCp437("Datei öffnen"), "~N~ame", fdOpenButton, kReadFileHistory);
    if (Application->ExecuteDialog(d, &rec) == cmCancel) return;
    name = rec.Get();
  }
  // No window is inserted for an unreadable file; the viewer has already reported it.
  TView* w = Application->ValidView(new TLineViewWindow(TRect(0, 0, 80, 10), name, &app));
  if (w) DeskTop->Insert(w);
}

void OpenSourceAt(TBuildApp& app, const std::string& file, int line) {
  // Used twice, before opening and again afterwards, because OpenEditWindow returns nothing. The
  // cast is sound since the test accepts edit windows only.
  auto find = [&] {
    return static_cast<TEditWindow*>(DeskTop->FirstThat([&](TView* v) {
      auto* w = dynamic_cast<TEditWindow*>(v);
      return w && SameFile(w->Editor->FileName, file);
    }));
  };
  TEditWindow* w = find();
  // Checked before opening, so the editor is not given a missing file or a device here.
  if (!w && !IsPlainFile(file)) {
    ReportCannotOpen(file);
    return;
  }
  if (w) {
    w->Select();
  } else {
    app.OpenEditWindow(file);
    w = find();
    if (!w) return;  // the editor has said why
  }
  TEditor& e = *w->Editor;
  e.Lock();
  e.SetCaret(e.LineMove(0, static_cast<int16_t>(std::clamp(line - 1, 0, 32767))), 0);
  e.TrackCaret(true);
  e.Unlock();
}
