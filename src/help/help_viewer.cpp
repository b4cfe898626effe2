/*
 * Shows one help topic at a time with its cross references, and moves between topics by key, mouse
 * or command. Each change of topic, the first included, runs through SwitchToTopic, which fetches
 * the topic from the file, wraps it to the view and sets the scroll limit. RefPieces turns the
 * references into stretches of display lines, shared by drawing, scrolling and mouse hits.
 * Selected counts references from 1 and is kept by history count in HelpSavedSel, so that going
 * back finds it again.
 */
#include "help/help_viewer.h"

#include <algorithm>

#include "help/help_history.h"
#include "platform/ui/group.h"

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         std::unique_ptr<THelpFile> hFile, uint16_t context)
    : TScroller(bounds, hScrollBar, vScrollBar), HFile(std::move(hFile)) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  SetLimit(kHelpHorizontalLimit, 0);
  // The first topic comes the way every later one does.
  TEvent event;
  event.What = evCommand;
  event.Message.Command = cmHelpTopic;
  event.Message.InfoWord = context;
  HandleEvent(event);
}

const TPalette& THelpViewer::GetPalette() const {
  // text, cross reference, selected cross reference
  static const TPalette palette{6, 7, 8};
  return palette;
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
  TScroller::ChangeBounds(bounds);
  // The base class has set the new Size by now; the wrap width follows it, and the line count
  // depends on the width.
  Topic->SetWidth(Size.x);
  SetLimit(Limit.x, Topic->NumLines());
}

std::vector<THelpViewer::TRefPiece> THelpViewer::RefPieces() {
  Topic->SetWidth(Size.x);
  const int refs = Topic->GetNumCrossRefs();
  std::vector<TRefPiece> pieces;
  if (refs == 0) return pieces;
  std::vector<int> lineLength;
  const int lines = Topic->NumLines();
  lineLength.reserve(static_cast<size_t>(lines));
  for (int n = 1; n <= lines; ++n) lineLength.push_back(static_cast<int>(Topic->GetLine(n).size()));
  for (int k = 1; k <= refs; ++k) {
    THelpCrossRefPlace place = Topic->GetCrossRef(k);
    int line = place.Line, column = place.Column, left = place.Length;
    // What does not fit the rest of its line goes on at the start of the next.
    do {
      // A reference of 8 characters at column 10 of a 14-character line gives a piece of 4 here
      // and one of 4 at column 0 below.
      const int room = line >= 1 && line <= lines ? lineLength[static_cast<size_t>(line - 1)] - column : left;
      const int length = std::clamp(room, 0, left);
      pieces.push_back({k, line, column, length});
      left -= length;
      ++line;
      column = 0;
    } while (left > 0 && line <= lines);
  }
  return pieces;
}

void THelpViewer::Draw() {
  const uint8_t normal = MapColor(1), keyword = MapColor(2), selected = MapColor(3);
  const std::vector<TRefPiece> pieces = RefPieces();
  TDrawBuffer b;
  for (int i = 1; i <= Size.y; ++i) {
    const int line = i + Delta.y;
    b.MoveChar(0, ' ', normal, Size.x);
    const std::string text = Topic->GetLine(line);
    if (static_cast<int>(text.size()) > Delta.x)
      b.MoveStr(0, std::string_view(text).substr(static_cast<size_t>(Delta.x), static_cast<size_t>(Size.x)), normal);
    for (const TRefPiece& p : pieces) {
      if (p.Line != line) continue;
      int column = p.Column, length = p.Length;
      // A reference that starts left of the view shows from its left edge.
      if (column < Delta.x) {
        length -= Delta.x - column;
        column = Delta.x;
      }
      const int x = column - Delta.x;
      length = std::min(length, Size.x - x);
      // Character 0 changes the colour only and keeps the text already in the buffer.
      if (length > 0) b.MoveChar(x, 0, p.Ref == Selected ? selected : keyword, length);
    }
    WriteLine(0, i - 1, Size.x, 1, b);
  }
}

void THelpViewer::MakeSelectVisible() {
  const std::vector<TRefPiece> pieces = RefPieces();
  auto it = std::find_if(pieces.begin(), pieces.end(), [&](const TRefPiece& p) { return p.Ref == Selected; });
  if (it == pieces.end()) return;
  const int x = it->Column, y = it->Line, length = it->Length;
  TPoint d = Delta;
  if (x < d.x)
    d.x = x;
  else if (x + length > d.x + Size.x)
    d.x = x + length - Size.x + 1;
  if (y <= d.y) d.y = y - 1;
  if (d.y + Size.y < y) d.y = y - Size.y;
  if (d != Delta) ScrollTo(d.x, d.y);
}

void THelpViewer::SwitchToTopic(uint16_t context) {
  // Must come before GetTopic, which changes the history count. Leaving a topic at count 1 with
  // reference 3 selected stores 3 in slot 1; going back from count 2 returns to count 1 and reads
  // it. A newly opened file has shown nothing yet, so an entry from an earlier window is kept.
  if (HFile->TopicShown()) HelpSavedSel[HelpHistoryCount] = Selected;
  Topic = HFile->GetTopic(context);
  Topic->SetWidth(Size.x);
  ScrollTo(0, 0);
  SetLimit(Limit.x, Topic->NumLines());
  Selected = 1;
  const int saved = HelpSavedSel[HelpHistoryCount];
  if (context == hcPrevTopic && saved != 0) {
    Selected = saved;
    if (Owner) Owner->Lock();
    DrawView();
    if (Topic->GetNumCrossRefs() >= Selected) MakeSelectVisible();
    if (Owner) Owner->Unlock();
  } else {
    DrawView();
  }
}

bool THelpViewer::SelectAt(TPoint where, bool follow) {
  const TPoint at = MakeLocal(where) + Delta;
  for (const TRefPiece& p : RefPieces()) {
    if (p.Line == at.y + 1 && p.Column <= at.x && at.x < p.Column + p.Length) {
      Selected = p.Ref;
      DrawView();
      // The target context is read before the call replaces Topic.
      if (follow) SwitchToTopic(Topic->GetCrossRef(p.Ref).Ref);
      return true;
    }
  }
  return false;
}

void THelpViewer::HandleEvent(TEvent& event) {
  TScroller::HandleEvent(event);
  // Topic is still null when the constructor sends the first command.
  const int refs = Topic ? Topic->GetNumCrossRefs() : 0;
  switch (event.What) {
    case evKeyDown:
      switch (event.KeyDown.KeyCode) {
        case kbTab:
          if (refs > 0) {
            // Wraps round: with 3 references, 3 % 3 + 1 is 1.
            Selected = Selected % refs + 1;
            MakeSelectVisible();
          }
          break;
        case kbShiftTab:
          if (refs > 0) {
            Selected = Selected > 1 ? Selected - 1 : refs;
            MakeSelectVisible();
          }
          break;
        case kbEnter:
          if (Selected >= 1 && Selected <= refs) SwitchToTopic(Topic->GetCrossRef(Selected).Ref);
          break;
        case kbEsc: {
          TEvent close;
          close.What = evCommand;
          close.Message.Command = cmClose;
          PutEvent(close);
          break;
        }
        default:
          // The event stays uncleared for others to handle.
          return;
      }
      DrawView();
      ClearEvent(event);
      break;
    case evMouseDown:
      if (SelectAt(event.Mouse.Where, event.Mouse.DoubleClick)) ClearEvent(event);
      break;
    case evCommand:
      if (event.Message.Command == cmClose && Owner && (Owner->State & sfModal)) {
        // The history outlives this viewer, so the selection is saved here for a later return.
        HelpSavedSel[HelpHistoryCount] = Selected;
        EndModal(cmClose);
        ClearEvent(event);
      } else if (event.Message.Command == cmHelpTopic) {
        SwitchToTopic(event.Message.InfoWord);
        ClearEvent(event);
      }
      break;
  }
}
