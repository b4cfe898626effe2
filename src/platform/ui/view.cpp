#include "platform/ui/view.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/ui/group.h"
#include "platform/ui/services.h"

TCommandSet TView::InitialCommands() {
  TCommandSet s = TCommandSet::All();
  // The window commands come alive when a window is selected.
  s -= TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev};
  return s;
}

TCommandSet TView::CurCommandSet = TView::InitialCommands();
bool TView::CommandSetChanged = false;
TView* TView::TheTopView = nullptr;
TScreenBuffer* TView::ScreenBuffer = nullptr;
TPoint TView::ShadowSize = {2, 1};
uint8_t TView::ShadowAttr = 0x08;
const TRect* TView::DrawClip_ = nullptr;
std::vector<TScreenCell> TView::ShadedRow_;
TView::TSavedUnder* TView::SavedUnder_ = nullptr;

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
  if (Owner) Owner->Delete(this);
}

void TView::Destroy(TView* p) {
  if (!p) return;
  if (p->Owner) p->Owner->Delete(p);
  delete p;
}

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(1)), Size.x);
  WriteLine(0, 0, Size.x, Size.y, b);
}

void TView::HandleEvent(TEvent& event) {
  if (event.What != evMouseDown) return;
  if (!(State & (sfSelected | sfDisabled)) && (Options & ofSelectable)) {
    if (!Focus() || !(Options & ofFirstClick)) ClearEvent(event);
  }
}

const TPalette& TView::GetPalette() const {
  static const TPalette none;
  return none;
}

void TView::SetState(uint16_t aState, bool enable) {
  uint16_t before = State;
  if (enable)
    State |= aState;
  else
    State &= ~aState;
  if (!Owner) return;
  if (aState & sfVisible) {
    if (Owner->State & sfExposed) SetState(sfExposed, enable);
    if ((before ^ State) & sfVisible) {
      if (enable)
        DrawShow();
      else if (!RestoreUnder())
        DrawUnderOwner(GetBounds());
    }
    if (Options & ofSelectable) Owner->ResetCurrent();
  }
  if (aState & sfFocused) {
    Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  }
}

bool TView::Valid(uint16_t) { return true; }

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
  TPoint ownerSize = Owner ? Owner->Size : Size;
  bool placed = IntendedOwnerSize_.x >= 0;
  bounds = placed ? IntendedBounds_ : GetBounds();
  TPoint from = placed ? IntendedOwnerSize_ : ownerSize - delta;
  auto grow = [&](int& edge, int now, int then) {
    if (!(GrowMode & gfGrowRel))
      edge += now - then;
    else if (then > 0)
      edge = (edge * now + then / 2) / then;
  };
  if (GrowMode & gfGrowLoX) grow(bounds.a.x, ownerSize.x, from.x);
  if (GrowMode & gfGrowHiX) grow(bounds.b.x, ownerSize.x, from.x);
  if (GrowMode & gfGrowLoY) grow(bounds.a.y, ownerSize.y, from.y);
  if (GrowMode & gfGrowHiY) grow(bounds.b.y, ownerSize.y, from.y);
  TPoint min, max;
  SizeLimits(min, max);
  bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  max = Owner ? Owner->Size : TPoint{0x7FFF, 0x7FFF};
}

size_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}

uint16_t TView::GetHelpCtx() {
  if (State & sfDragging) return hcDragging;
  return HelpCtx;
}

void TView::EndModal(uint16_t command) {
  if (TView* top = TopView(); top && top != this) top->EndModal(command);
}

uint16_t TView::Execute() { return cmCancel; }

void TView::GetEvent(TEvent& event) {
  if (Owner)
    Owner->GetEvent(event);
  else
    event.What = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (Owner) Owner->PutEvent(event);
}

void TView::EventError(TEvent& event) {
  if (Owner) Owner->EventError(event);
}

// --- drawing ---

bool TView::Exposed() const {
  return ScreenBuffer && (State & sfExposed) && (State & sfVisible) && Size.x > 0 && Size.y > 0;
}

TGroup* TView::OutermostLocked() {
  TGroup* locked = nullptr;
  if (TGroup* self = AsGroup(); self && self->LockFlag_) locked = self;
  for (TGroup* o = Owner; o; o = o->Owner)
    if (o->LockFlag_) locked = o;
  return locked;
}

void TView::DrawView() {
  if (!Exposed()) return;
  // The outermost locked group draws when unlocked, where it was asked to.
  if (TGroup* locked = OutermostLocked()) {
    locked->Pend(GlobalArea(GetExtent()));
    return;
  }
  Draw();
}

TRect TView::GlobalArea(TRect r) const {
  TPoint o = MakeGlobal({0, 0});
  r.Move(o.x, o.y);
  return r;
}

void TView::DrawUnderOwner(const TRect& was) {
  if (!Owner) return;
  auto withShadow = [&](TRect r) {
    TRect shadow = r;
    shadow.Move(ShadowSize.x, ShadowSize.y);
    if ((State & sfShadow) && ShadowSize != TPoint{0, 0}) r.Union(shadow);
    return r;
  };
  TRect area = withShadow(was);
  area.Union(withShadow(GetBounds()));
  Owner->DrawClipped(Owner->GlobalArea(area), [this] { Owner->DrawView(); });
}

TRect TView::ShadowBounds() const {
  if (!(State & sfShadow) || ShadowSize == TPoint{0, 0}) return TRect();
  TRect r = GetBounds();
  r.Move(ShadowSize.x, ShadowSize.y);
  return r;
}

void TView::DrawShow() {
  SaveUnder();
  DrawView();
  TRect shadow = ShadowBounds();
  if (!Owner || shadow.Empty() || !Exposed()) return;
  // A locked owner draws all of itself later, the shadow with it.
  if (TGroup* locked = OutermostLocked()) {
    locked->Pend(Owner->GlobalArea(shadow));
    return;
  }
  ShadeScreen(shadow);
}

TRect TView::ScreenClip(TRect clip) const {
  TPoint o = Owner ? Owner->MakeGlobal({0, 0}) : TPoint{0, 0};
  for (const TView* v = this; v->Owner; v = v->Owner) {
    clip.Intersect(TRect(o, o + v->Owner->Size));
    o -= v->Owner->Origin;
  }
  clip.Intersect(TRect(0, 0, ScreenBuffer->Width(), ScreenBuffer->Height()));
  if (DrawClip_) clip.Intersect(*DrawClip_);
  return clip;
}

// The screen holds what lies under the shadow: only its colour changes.
// Cells of this view and of views in front of it keep theirs.
void TView::ShadeScreen(const TRect& shadow) {
  TPoint og = Owner->MakeGlobal({0, 0});
  TRect clip = ScreenClip(TRect(og + shadow.a, og + shadow.b));
  TRect self(og + Origin, og + Origin + Size);
  std::vector<TScreenCell>& row = ShadedRow_;
  for (int gy = clip.a.y; gy < clip.b.y; ++gy) {
    const TScreenCell* cells = std::as_const(*ScreenBuffer).Row(gy);
    row.assign(cells, cells + ScreenBuffer->Width());
    auto shade = [&](int a, int b) {
      if (a < b) WriteUncovered(this, og, Owner->First(), gy, a, b, true, row.data(), 0, *ScreenBuffer);
    };
    if (gy < self.a.y || gy >= self.b.y) {
      shade(clip.a.x, clip.b.x);
    } else {
      shade(clip.a.x, std::min(clip.b.x, self.a.x));
      shade(std::max(clip.a.x, self.b.x), clip.b.x);
    }
  }
}

void TView::SaveUnder() {
  TSavedUnder* save = SavedUnder_;
  while (save && save->Over != this) save = save->Outer;
  // A locked owner's screen may be behind what it is to show.
  if (!save || !save->Area.Empty() || !Owner || !ScreenBuffer || OutermostLocked()) return;
  TRect area = Owner->GlobalArea(GetBounds());
  area.Union(Owner->GlobalArea(ShadowBounds()));
  save->Area = ScreenClip(area);
  save->ScreenSize = {ScreenBuffer->Width(), ScreenBuffer->Height()};
  int width = save->Area.Width();
  save->Cells.resize(static_cast<size_t>(std::max(0, width * save->Area.Height())));
  TScreenCell* to = save->Cells.data();
  for (int gy = save->Area.a.y; gy < save->Area.b.y; ++gy, to += width) {
    const TScreenCell* row = std::as_const(*ScreenBuffer).Row(gy) + save->Area.a.x;
    std::copy(row, row + width, to);
  }
}

bool TView::RestoreUnder() {
  TSavedUnder* save = SavedUnder_;
  while (save && save->Over != this) save = save->Outer;
  if (!save || save->Area.Empty() || save->Stale || !Owner || !ScreenBuffer ||
      save->ScreenSize != TPoint{ScreenBuffer->Width(), ScreenBuffer->Height()})
    return false;
  // Views in front of this one keep what they show.
  TRect area = save->Area;
  save->Area = TRect();
  TPoint og = Owner->MakeGlobal({0, 0});
  const TScreenCell* row = save->Cells.data();
  for (int gy = area.a.y; gy < area.b.y; ++gy, row += area.Width())
    WriteUncovered(this, og, Owner->First(), gy, area.a.x, area.b.x, false, row, area.a.x, *ScreenBuffer);
  return true;
}

void TView::WroteUnder(const TView* s) {
  for (TSavedUnder* save = SavedUnder_; save; save = save->Outer)
    if (save->Over == s) save->Stale = true;
}

namespace {

// Index through one palette; false when the palette cannot map it.
bool MapThrough(const TPalette& pal, uint8_t& index) {
  if (index > pal.Size()) return false;
  index = pal.Entry(index);
  return index != 0;
}

}  // namespace

uint8_t TView::MapColor(uint8_t index) const {
  if (index == 0) return kErrorAttr;
  for (const TView* p = this; p; p = p->Owner) {
    const TPalette& pal = p->GetPalette();
    if (!pal.Empty() && !MapThrough(pal, index)) return kErrorAttr;
  }
  return index;
}

void TView::MapColors(uint8_t* indexes, int count) const {
  // An index some palette cannot map shows kErrorAttr, whatever lies above.
  uint32_t failed = 0;
  for (int i = 0; i < count; ++i)
    if (indexes[i] == 0) failed |= 1u << i;
  for (const TView* p = this; p; p = p->Owner) {
    const TPalette& pal = p->GetPalette();
    if (pal.Empty()) continue;
    for (int i = 0; i < count; ++i)
      if (!(failed >> i & 1) && !MapThrough(pal, indexes[i])) failed |= 1u << i;
  }
  for (int i = 0; i < count; ++i)
    if (failed >> i & 1) indexes[i] = kErrorAttr;
}

uint16_t TView::GetColor(uint16_t color) const {
  uint16_t result = MapColor(static_cast<uint8_t>(color & 0xFF));
  if (color >> 8) result |= static_cast<uint16_t>(MapColor(static_cast<uint8_t>(color >> 8)) << 8);
  return result;
}

// Writes global columns [a, b) of row gy, column c from cells[c - first],
// where no view in front covers them: first the siblings in front of v
// from s on, then those of v's owners, then the screen's edges. Where a
// sibling in front casts its shadow the cells keep their characters in
// ShadowAttr (shaded: the whole stretch lies in one). Each sibling splits
// the stretch, so this recurses instead of keeping a list of pieces.
void TView::WriteUncovered(const TView* v, TPoint og, const TView* s, int gy, int a, int b, bool shaded,
                           const TScreenCell* cells, int first, TScreenBuffer& screen) {
  for (;;) {
    if (a >= b) return;
    const TGroup* o = v->Owner;
    if (!o) {
      a = std::max(a, 0);
      b = std::min(b, screen.Width());
      if (a < b) screen.Put(a, gy, cells + (a - first), b - a, shaded ? ShadowAttr : -1);
      return;
    }
    if (s == v) {  // every sibling in front is done: on to the owner's level
      a = std::max(a, og.x);
      b = std::min(b, og.x + o->Size.x);
      v = o;
      og -= o->Origin;
      s = o->Owner ? o->Owner->First() : nullptr;
      continue;
    }
    const TView* next = s->Next;
    if (!(s->State & sfVisible)) {
      s = next;
      continue;
    }
    TPoint sg = og + s->Origin;
    // The columns s covers on this row, and those its shadow falls on (the
    // view's rectangle moved by ShadowSize; s itself covers the overlap).
    // Most siblings lie off the row: that test comes first.
    bool onRow = gy >= sg.y && gy < sg.y + s->Size.y;
    bool shadowRow = (s->State & sfShadow) && gy >= sg.y + ShadowSize.y &&
                     gy < sg.y + s->Size.y + ShadowSize.y && !s->ShadowBounds().Empty();
    if (!onRow && !shadowRow) {
      s = next;
      continue;
    }
    int c0 = a, c1 = a, d0 = a, d1 = a;
    if (onRow) c0 = sg.x, c1 = sg.x + s->Size.x;
    if (shadowRow) d0 = sg.x + ShadowSize.x, d1 = sg.x + s->Size.x + ShadowSize.x;
    bool covers = c0 < b && c1 > a && c0 < c1, darkens = d0 < b && d1 > a && d0 < d1;
    if (!covers && !darkens) {
      s = next;
      continue;
    }
    // Cut [a, b) where s or its shadow begins or ends; write each piece on.
    int cut[6] = {a, b, std::clamp(c0, a, b), std::clamp(c1, a, b), std::clamp(d0, a, b), std::clamp(d1, a, b)};
    std::sort(cut, cut + 6);
    for (int i = 0; i + 1 < 6; ++i) {
      int p = cut[i], q = cut[i + 1];
      if (p >= q) continue;
      bool under = covers && p >= c0 && q <= c1, inShadow = darkens && p >= d0 && q <= d1;
      // What s keeps of the screen under it is no longer what lies there.
      if (SavedUnder_ && (under || inShadow)) WroteUnder(s);
      if (!under) WriteUncovered(v, og, next, gy, p, q, shaded || inShadow, cells, first, screen);
    }
    return;
  }
}

void TView::WriteRows(int x, int y, int w, int h, const TScreenCell* cells, size_t stride) {
  if (!Exposed()) return;
  TPoint origin = MakeGlobal({0, 0});
  // What may be written: the view's part of the rows and columns, within
  // every owner (their global origins found on the way up), the screen and
  // the drawing clip.
  TRect clip(std::max(x, 0), std::max(y, 0), std::min(x + w, Size.x), std::min(y + h, Size.y));
  clip.Move(origin.x, origin.y);
  TPoint og = origin - Origin;
  for (const TView* v = this; v->Owner; v = v->Owner) {
    clip.Intersect(TRect(og, og + v->Owner->Size));
    og -= v->Owner->Origin;
  }
  clip.Intersect(TRect(0, 0, ScreenBuffer->Width(), ScreenBuffer->Height()));
  if (DrawClip_) clip.Intersect(*DrawClip_);
  if (clip.Empty()) return;
  // The screen rows on which a view in front, or its shadow, may cover
  // part of the clip: those rows go the exact way, the others straight
  // into the screen.
  constexpr int kMaxBands = 16;
  struct {
    int Top, Bottom;
  } bands[kMaxBands];
  int count = 0;
  bool crowded = false;  // more than kMaxBands: every row goes the exact way
  og = origin - Origin;
  for (const TView* v = this; v->Owner && !crowded; v = v->Owner) {
    for (const TView* s = v->Owner->First(); s != v && !crowded; s = s->Next) {
      if (!(s->State & sfVisible)) continue;
      TRect r = s->GetBounds();
      TRect shadow = (s->State & sfShadow) ? s->ShadowBounds() : TRect();
      if (!shadow.Empty()) {
        r.a = {std::min(r.a.x, shadow.a.x), std::min(r.a.y, shadow.a.y)};
        r.b = {std::max(r.b.x, shadow.b.x), std::max(r.b.y, shadow.b.y)};
      }
      r.Move(og.x, og.y);
      r.Intersect(clip);
      if (r.Empty()) continue;
      if (count == kMaxBands)
        crowded = true;
      else
        bands[count++] = {r.a.y, r.b.y};
    }
    og -= v->Owner->Origin;
  }
  // cells[0] is local column x, that is global column origin.x + x.
  int first = origin.x + x;
  for (int gy = clip.a.y; gy < clip.b.y; ++gy) {
    const TScreenCell* row = cells + static_cast<size_t>(gy - origin.y - y) * stride;
    bool covered = crowded;
    for (int i = 0; i < count && !covered; ++i) covered = gy >= bands[i].Top && gy < bands[i].Bottom;
    if (covered) {
      WriteUncovered(this, origin - Origin, Owner ? Owner->First() : nullptr, gy, clip.a.x, clip.b.x, false, row,
                     first, *ScreenBuffer);
      continue;
    }
    // Cells that hold what they would get stay unmarked, so the terminal
    // is not asked to look at them again (most rows of a redraw after a
    // sideways scroll are blank before and after).
    const TScreenCell* from = row + (clip.a.x - first);
    size_t n = static_cast<size_t>(clip.b.x - clip.a.x);
    if (std::memcmp(std::as_const(*ScreenBuffer).Row(gy) + clip.a.x, from, n * sizeof *from) != 0)
      ScreenBuffer->Put(clip.a.x, gy, from, static_cast<int>(n));
  }
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& b) {
  WriteRows(x, y, std::min(w, TDrawBuffer::kMaxWidth), h, b.Data(), 0);
}

void TView::WriteBuf(int x, int y, int w, int h, const TScreenCell* cells) {
  WriteRows(x, y, w, h, cells, static_cast<size_t>(std::max(w, 0)));
}

// --- geometry ---

TPoint TView::MakeGlobal(TPoint source) const {
  for (const TView* p = this; p; p = p->Owner) source += p->Origin;
  return source;
}

TPoint TView::MakeLocal(TPoint source) const {
  for (const TView* p = this; p; p = p->Owner) source -= p->Origin;
  return source;
}

bool TView::MouseInView(TPoint mouse) const { return GetExtent().Contains(MakeLocal(mouse)); }

bool TView::ContainsMouse(const TEvent& event) const {
  return (State & sfVisible) && MouseInView(event.Mouse.Where);
}

TRect TView::DrawnArea() const {
  TRect area = GetExtent();
  if (DrawClip_) {
    TRect clip = *DrawClip_;
    TPoint origin = MakeGlobal({0, 0});
    clip.Move(-origin.x, -origin.y);
    area.Intersect(clip);
  }
  return area;
}

TRect TView::GetClipRect() const {
  TRect clip = GetBounds();
  if (Owner) clip.Intersect(Owner->GetClipRect());
  clip.Move(-Origin.x, -Origin.y);
  return clip;
}

void TView::SetBounds(const TRect& bounds) {
  Origin = bounds.a;
  Size = bounds.b - bounds.a;
  RememberPlace();
}

void TView::RememberPlace() {
  IntendedBounds_ = GetBounds();
  IntendedOwnerSize_ = Owner ? Owner->Size : TPoint{-1, -1};
}

void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
  if (bounds == GetBounds()) return;
  TRect was = GetBounds();
  if (Owner) Owner->Lock();
  ChangeBounds(bounds);
  if (Owner && (State & sfVisible)) DrawUnderOwner(was);
  if (Owner) Owner->Unlock();
}


void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + Size.x, y + Size.y)); }

// --- events ---

void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  event.Message.InfoPtr = this;
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  for (;;) {
    GetEvent(event);
    // A release the terminal never reported must not keep the view
    // tracking forever: no button held means the button is up.
    TEventQueue* queue = Events();
    bool released = (event.What == evMouseMove && !event.Mouse.Buttons) ||
                    (event.What == evNothing && (!queue || !queue->Buttons()));
    if (released) {
      event.What = evMouseUp;
      if (queue) event.Mouse.Where = queue->Where();
      return false;
    }
    if (event.What & (mask | evMouseUp)) return event.What != evMouseUp;
  }
}

void TView::KeyEvent(TEvent& event) {
  do {
    GetEvent(event);
  } while (event.What != evKeyDown);
}

// --- focus and state ---

void TView::Select() {
  if (!(Options & ofSelectable)) return;
  if (Options & ofTopSelect) MakeFirst();
  if (Owner) Owner->SetCurrent(this, normalSelect);
}

bool TView::Focus() {
  if (State & (sfSelected | sfModal)) return true;
  if (!Owner) return true;
  if (!Owner->Focus()) return false;
  TView* current = Owner->Current;
  if (current && (current->Options & ofValidate) && !current->Valid(cmReleasedFocus)) return false;
  Select();
  return true;
}

void TView::Show() {
  if (!(State & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (State & sfVisible) SetState(sfVisible, false);
}

void TView::MakeFirst() {
  if (Owner) PutInFrontOf(Owner->First());
}

TView* TView::Prev() const {
  if (!Owner) return nullptr;
  TView* p = Owner->First();
  if (p == this) return nullptr;
  while (p && p->Next != this) p = p->Next;
  return p;
}

void TView::PutInFrontOf(TView* target) {
  if (!Owner || target == this || target == Next) return;
  if (target && target->Owner != Owner) return;
  TGroup* o = Owner;
  o->Lock();
  o->Unlink(this);
  Owner = o;
  if (target) {
    if (TView* before = target->Prev())
      before->Next = this;
    else
      o->First_ = this;
    Next = target;
  } else {
    if (o->Last)
      o->Last->Next = this;
    else
      o->First_ = this;
    o->Last = this;
    Next = nullptr;
  }
  if (State & sfVisible) o->DrawView();
  if (Options & ofSelectable) o->ResetCurrent();
  o->Unlock();
}

TView* TView::TopView() {
  if (TheTopView) return TheTopView;
  TView* p = this;
  while (p && !(p->State & sfModal)) p = p->Owner;
  return p;
}

// --- cursor ---

void TView::SetCursor(int x, int y) { Cursor = {x, y}; }
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

// --- commands ---

bool TView::CommandEnabled(uint16_t command) { return command > 255 || CurCommandSet.Has(command); }

void TView::EnableCommands(const TCommandSet& commands) {
  TCommandSet before = CurCommandSet;
  CurCommandSet += commands;
  CommandSetChanged |= !(before == CurCommandSet);
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet before = CurCommandSet;
  CurCommandSet -= commands;
  CommandSetChanged |= !(before == CurCommandSet);
}

void TView::EnableCommand(uint16_t command) {
  if (command > 255 || CurCommandSet.Has(command)) return;
  CurCommandSet += command;
  CommandSetChanged = true;
}

void TView::DisableCommand(uint16_t command) {
  if (!CurCommandSet.Has(command)) return;
  CurCommandSet -= command;
  CommandSetChanged = true;
}
void TView::GetCommands(TCommandSet& commands) { commands = CurCommandSet; }

void TView::SetCommands(const TCommandSet& commands) {
  CommandSetChanged |= !(CurCommandSet == commands);
  CurCommandSet = commands;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent event;
  event.What = what;
  event.Message.Command = command;
  event.Message.InfoPtr = infoPtr;
  receiver->HandleEvent(event);
  return event.What == evNothing ? event.Message.InfoPtr : nullptr;
}
