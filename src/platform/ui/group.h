#pragma once
// TGroup: a view made of views. Its views form a list in Z order, the
// front one first (First()), each Next pointing to the one behind, the
// back one Last. Insert puts a view in front, so the order of insertion
// runs from Last to First; that is also the Tab order and the order of the
// data record.
//
// Events: positional (mouse) events go to the front view under the mouse;
// focused events (keys, commands) go first to the views with ofPreProcess,
// then to Current, then to the views with ofPostProcess; broadcasts go to
// every view. Views with sfDisabled get no positional or focused events.
#include <cstddef>
#include <vector>

#include "platform/ui/view.h"

enum TPhase : uint8_t { phFocused, phPreProcess, phPostProcess };
enum TSelectMode : uint8_t { normalSelect, enterSelect, leaveSelect };

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;
  TGroup* AsGroup() override { return this; }

  void Insert(TView* p);
  // Inserts p in front of target (at the back when target is nullptr).
  void InsertBefore(TView* p, TView* target);
  // Unlinks p; the caller owns it afterwards.
  void Delete(TView* p);
  TView* First() const { return First_; }
  TView* Last = nullptr;
  TView* Current = nullptr;
  TPhase Phase = phFocused;

  // Calls action for every view, front to back; views may unlink themselves.
  // Templates rather than std::function: every key passes through here.
  template <class Action>
  void ForEach(Action&& action);
  // The first view, front to back, for which test is true.
  template <class Test>
  TView* FirstThat(Test&& test) const {
    for (TView* p = First_; p; p = p->Next)
      if (test(p)) return p;
    return nullptr;
  }

  // Tab order: forwards is false for Tab (the order of insertion).
  TView* FindNext(bool forwards) const;
  void SelectNext(bool forwards);
  bool FocusNext(bool forwards);
  void SetCurrent(TView* p, TSelectMode mode);
  void ResetCurrent();

  // Runs p as a modal view and returns the command that ended it. A view
  // without an owner is inserted for the run and unlinked again.
  uint16_t ExecView(TView* p);
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;
  uint16_t EndState = 0;

  // While locked, drawing is collected and done once on the last Unlock,
  // where it was asked for.
  void Lock();
  void Unlock();

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  bool Valid(uint16_t command) override;
  void ChangeBounds(const TRect& bounds) override;
  size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  uint16_t GetHelpCtx() override;

 private:
  friend class TView;
  void DeliverTo(TView* p, TEvent& event);
  void DrawFromBack(TView* p);
  // Adds area (screen coordinates, within the drawing clip) to what the
  // last Unlock draws.
  void Pend(TRect area);
  void FocusView(TView* p, bool enable);
  void Unlink(TView* p);
  TView* First_ = nullptr;
  int LockFlag_ = 0;
  // What is to be drawn on the last Unlock, in screen coordinates.
  TRect PendingArea_;
};

template <class Action>
void TGroup::ForEach(Action&& action) {
  // The views as they are now, so that the action may remove some; a group
  // rarely holds more than fit on the stack.
  constexpr size_t kOnStack = 32;
  TView* onStack[kOnStack];
  std::vector<TView*> more;
  size_t n = 0;
  for (TView* p = First_; p; p = p->Next, ++n) {
    if (n < kOnStack)
      onStack[n] = p;
    else
      more.push_back(p);
  }
  for (size_t i = 0; i < n; ++i) {
    TView* p = i < kOnStack ? onStack[i] : more[i - kOnStack];
    if (p->Owner == this) action(p);
  }
}
