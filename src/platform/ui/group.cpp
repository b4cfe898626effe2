/*
 * Keeps child views in a list linked through Next, frontmost first, and passes drawing, events,
 * state and data along it. Current is the child that receives focused events, and changes to it go
 * through SetCurrent so that the state bits of both views follow. ExecView makes a view modal and
 * runs its Execute loop, which ends once EndModal has set a command that Valid accepts. Lock and
 * Unlock bracket steps that touch several views, so that the area gathered by Pend is drawn once
 * at the end.
 */
#include "platform/ui/group.h"

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable;
  EventMask = 0xFFFF;
}

TGroup::~TGroup() {
  // Children go without drawing: this group is going away.
  State &= ~sfExposed;
  while (First_) {
    TView* p = First_;
    // Unlinking first means the child has no owner and is out of the list when its destructor
    // runs.
    Unlink(p);
    delete p;
  }
}

void TGroup::Insert(TView* p) { InsertBefore(p, First_); }

void TGroup::InsertBefore(TView* p, TView* target) {
  // A view that already has an owner, or a target from another group, changes nothing. A null
  // target appends at the back, which is also what Insert does in an empty group.
  if (!p || p->Owner || (target && target->Owner != this)) return;
  if (p->Options & ofCenterX) p->Origin.x = (Size.x - p->Size.x) / 2;
  if (p->Options & ofCenterY) p->Origin.y = (Size.y - p->Size.y) / 2;
  bool visible = p->State & sfVisible;
  // The view is hidden while the links are incomplete and shown through SetState only once Owner
  // and the list are in order.
  p->State &= ~sfVisible;
  p->Owner = this;
  p->RememberPlace();
  if (target) {
    if (TView* before = target->Prev())
      before->Next = p;
    else
      First_ = p;
    p->Next = target;
  } else {
    if (Last)
      Last->Next = p;
    else
      First_ = p;
    Last = p;
    p->Next = nullptr;
  }
  if (visible) p->SetState(sfVisible, true);
}

void TGroup::Unlink(TView* p) {
  if (First_ == p) {
    First_ = p->Next;
  } else if (TView* before = p->Prev()) {
    before->Next = p->Next;
  } else {
    return;  // not ours
  }
  if (Last == p) {
    Last = First_;
    while (Last && Last->Next) Last = Last->Next;
  }
  // This drops Current without touching any state bits, which is why Delete calls SetCurrent
  // before it unlinks.
  if (Current == p) Current = nullptr;
  p->Owner = nullptr;
  p->Next = nullptr;
}

void TGroup::Delete(TView* p) {
  if (!p || p->Owner != this) return;
  bool visible = p->State & sfVisible;
  Lock();
  if (visible) p->Hide();  // draws what was under it, picks another current
  if (Current == p) SetCurrent(nullptr, normalSelect);
  Unlink(p);
  // Hiding cleared the flag; with it set again, a later Insert will show the view.
  if (visible) p->State |= sfVisible;
  Unlock();
}

TView* TGroup::FindNext(bool forwards) const {
  if (!First_) return nullptr;
  TView* start = Current ? Current : First_;
  // The search starts beyond the current view and goes round the list once, so the starting view
  // is tried last. Coming back to Current counts as finding nothing.
  TView* p = start;
  do {
    // Tab goes towards the front, the order of insertion.
    if (forwards) {
      p = p->Next ? p->Next : First_;
    } else {
      TView* prev = p->Prev();
      p = prev ? prev : Last;
    }
    if ((p->State & (sfVisible | sfDisabled)) == sfVisible && (p->Options & ofSelectable)) {
      return p == Current ? nullptr : p;
    }
  } while (p != start);
  return nullptr;
}

void TGroup::SelectNext(bool forwards) {
  if (TView* p = FindNext(forwards)) p->Select();
}

bool TGroup::FocusNext(bool forwards) {
  TView* p = FindNext(forwards);
  // Having nowhere else to go counts as success; false means that a view was found and refused the
  // focus.
  return !p || p->Focus();
}

void TGroup::FocusView(TView* p, bool enable) {
  // A group without the focus gives none away; SetState hands it to Current when the group gets
  // it.
  if ((State & sfFocused) && p) p->SetState(sfFocused, enable);
}

void TGroup::SetCurrent(TView* p, TSelectMode mode) {
  if (Current == p) return;
  Lock();
  FocusView(Current, false);
  // With enterSelect the old view keeps sfSelected, and with leaveSelect the new one is not given
  // it again. ExecView uses the two as a pair, so the interrupted view stays selected during the
  // modal run.
  if (mode != enterSelect && Current) Current->SetState(sfSelected, false);
  if (mode != leaveSelect && p) p->SetState(sfSelected, true);
  FocusView(p, true);
  Current = p;
  Unlock();
}

void TGroup::ResetCurrent() {
  SetCurrent(FirstThat([](TView* p) {
               return (p->State & (sfVisible | sfDisabled)) == sfVisible &&
                      (p->Options & ofSelectable);
             }),
             normalSelect);
}

uint16_t TGroup::ExecView(TView* p) {
  if (!p) return cmCancel;
  uint16_t saveOptions = p->Options;
  TGroup* saveOwner = p->Owner;
  TView* saveTopView = TheTopView;
  TView* saveCurrent = Current;
  TCommandSet saveCommands;
  GetCommands(saveCommands);
  TheTopView = p;
  p->Options &= ~ofSelectable;
  p->SetState(sfModal, true);
  SetCurrent(p, enterSelect);
  // Nothing behind a modal view changes as a rule: what it covers is kept
  // and put back when it goes.
  TSavedUnder under;
  under.Over = p;
  // The record lives in this call and links to the one outside it, so nested modal views form a
  // chain that is undone in reverse order.
  under.Outer = SavedUnder_;
  SavedUnder_ = &under;
  if (!saveOwner) Insert(p);
  uint16_t result = p->Execute();
  // Taking p away and giving the focus back redraw this group once.
  Lock();
  // Delete only takes p out of the list and does not free it, so its state and options can still
  // be restored below.
  if (!saveOwner) Delete(p);
  SavedUnder_ = under.Outer;
  SetCurrent(saveCurrent && saveCurrent->Owner == this ? saveCurrent : nullptr, leaveSelect);
  p->SetState(sfModal, false);
  p->Options = saveOptions;
  TheTopView = saveTopView;
  SetCommands(saveCommands);
  Unlock();
  return result;
}

uint16_t TGroup::Execute() {
  do {
    // Needed again after a refusal by Valid: with the old command still set, the inner loop would
    // stop after a single event.
    EndState = 0;
    do {
      TEvent event;
      GetEvent(event);
      HandleEvent(event);
      if (event.What != evNothing) EventError(event);
    } while (EndState == 0);
  } while (!Valid(EndState));
  return EndState;
}

void TGroup::EndModal(uint16_t command) {
  // Only the modal group stores the command, as its own Execute loop is the one watching EndState.
  if (State & sfModal)
    EndState = command;
  else
    TView::EndModal(command);
}

void TGroup::Lock() { ++LockFlag_; }

void TGroup::Pend(TRect area) {
  if (DrawClip_) area.Intersect(*DrawClip_);
  PendingArea_.Union(area);
}

void TGroup::Unlock() {
  // Nested calls only count down; the last one draws, and only if something is pending. A call
  // without a matching Lock does nothing.
  if (LockFlag_ == 0 || --LockFlag_ > 0 || PendingArea_.Empty()) return;
  TRect area = PendingArea_;
  // Emptied before drawing, so an area added while drawing is kept for later and not wiped out.
  PendingArea_ = TRect();
  DrawClipped(area, [this] { DrawView(); });
}

// Back to front: the list runs from the front, so the rest is drawn first.
// A view that lies outside the drawing clip, or wholly behind a view in
// front of it, would write nothing and is passed over.
void TGroup::DrawFromBack(TView* p) {
  if (!p) return;
  DrawFromBack(p->Next);
  if (!(p->State & sfVisible)) return;
  TRect bounds = p->GetBounds();
  if (DrawClip_) {
    TRect area = GlobalArea(bounds);
    if (area.Intersect(*DrawClip_).Empty()) return;
  }
  // Only a single view covering all of p counts; when two cover it between them, p is still drawn.
  for (TView* q = First_; q != p; q = q->Next)
    if ((q->State & sfVisible) && q->GetBounds().Contains(bounds)) return;
  p->DrawView();
}

void TGroup::Draw() { DrawFromBack(First_); }

void TGroup::DeliverTo(TView* p, TEvent& event) {
  if (!p) return;
  // A disabled view gets no mouse or focused events but still receives the other kinds, such as
  // broadcasts.
  if ((p->State & sfDisabled) && (event.What & (kPositionalEvents | kFocusedEvents))) return;
  if (Phase == phPreProcess && !(p->Options & ofPreProcess)) return;
  if (Phase == phPostProcess && !(p->Options & ofPostProcess)) return;
  if (event.What & p->EventMask) p->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evNothing) return;
  if (event.What & kFocusedEvents) {
    // Views with ofPreProcess see the event before the current view, and those with ofPostProcess
    // after it. A view that clears the event keeps it from the rest, since no mask matches it any
    // more.
    Phase = phPreProcess;
    ForEach([&](TView* p) { DeliverTo(p, event); });
    Phase = phFocused;
    DeliverTo(Current, event);
    Phase = phPostProcess;
    ForEach([&](TView* p) { DeliverTo(p, event); });
    Phase = phFocused;
  } else if (event.What & kPositionalEvents) {
    Phase = phFocused;
    // One view at most gets the event. If that view is disabled the event stops there and is not
    // offered to a view behind it.
    DeliverTo(FirstThat([&](TView* p) { return p->ContainsMouse(event); }), event);
  } else {
    Phase = phFocused;
    ForEach([&](TView* p) { DeliverTo(p, event); });
  }
}

void TGroup::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfDragging)) {
    Lock();
    // Only these two bits are passed on, so others in aState do not spread to the children. Focus
    // below goes to Current alone.
    ForEach([&](TView* p) { p->SetState(aState & (sfActive | sfDragging), enable); });
    Unlock();
  }
  if ((aState & sfFocused) && Current) Current->SetState(sfFocused, enable);
  if (aState & sfExposed) {
    ForEach([&](TView* p) {
      if (p->State & sfVisible) p->SetState(sfExposed, enable);
    });
  }
}

bool TGroup::Valid(uint16_t command) {
  if (command == cmReleasedFocus) {
    // Giving up the focus concerns just the current view, and only if it has ofValidate; other
    // commands need the consent of each child.
    return !Current || !(Current->Options & ofValidate) || Current->Valid(command);
  }
  for (TView* p = First_; p; p = p->Next)
    if (!p->Valid(command)) return false;
  return true;
}

void TGroup::ChangeBounds(const TRect& bounds) {
  TPoint delta = (bounds.b - bounds.a) - Size;
  // An unchanged size means a plain move, in which the children keep their bounds.
  if (delta == TPoint{0, 0}) {
    SetBounds(bounds);
    DrawView();
    return;
  }
  Lock();
  SetBounds(bounds);
  ForEach([&](TView* p) {
    TRect r;
    p->CalcBounds(r, delta);
    // Following the owner is no new place: the intended one stays.
    TRect intended = p->IntendedBounds_;
    TPoint ownerSize = p->IntendedOwnerSize_;
    p->ChangeBounds(r);
    p->IntendedBounds_ = intended;
    p->IntendedOwnerSize_ = ownerSize;
  });
  DrawView();
  Unlock();
}

size_t TGroup::DataSize() {
  size_t n = 0;
  for (TView* p = First_; p; p = p->Next) n += p->DataSize();
  return n;
}

// The record follows the order of insertion: from the back to the front.
void TGroup::GetData(void* rec) {
  auto* bytes = static_cast<uint8_t*>(rec);
  for (TView* p = Last; p; p = p->Prev()) {
    p->GetData(bytes);
    // Each child's DataSize sets where the next one starts: sizes 2 and 256 put the second at byte
    // 2. The caller's record has to hold DataSize() bytes.
    bytes += p->DataSize();
  }
}

void TGroup::SetData(const void* rec) {
  auto* bytes = static_cast<const uint8_t*>(rec);
  // Must walk in the same direction as GetData, or the children would read each other's bytes.
  for (TView* p = Last; p; p = p->Prev()) {
    p->SetData(bytes);
    bytes += p->DataSize();
  }
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t h = Current ? Current->GetHelpCtx() : uint16_t{hcNoContext};
  // The group's own context is used only when the current child has none or there is no current
  // child.
  if (h == hcNoContext) h = TView::GetHelpCtx();
  return h;
}
