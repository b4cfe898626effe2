#pragma once
// TView, the base of everything on the screen: a rectangle inside its owner
// group that draws itself, handles events and maps its colours through the
// palettes of its owners.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/term/screen_buffer.h"
#include "platform/ui/command_set.h"
#include "platform/ui/commands.h"
#include "platform/ui/draw_buffer.h"
#include "platform/ui/event.h"
#include "platform/ui/palette.h"
#include "platform/ui/point_rect.h"

class TGroup;

// State flags.
enum : uint16_t {
  sfVisible = 0x0001,
  sfCursorVis = 0x0002,
  sfCursorIns = 0x0004,  // block cursor instead of underline
  sfShadow = 0x0008,
  sfActive = 0x0010,
  sfSelected = 0x0020,
  sfFocused = 0x0040,
  sfDragging = 0x0080,
  sfDisabled = 0x0100,
  sfModal = 0x0200,
  sfDefault = 0x0400,
  sfExposed = 0x0800,
};

// Option flags.
enum : uint16_t {
  ofSelectable = 0x0001,
  ofTopSelect = 0x0002,
  ofFirstClick = 0x0004,  // the click that focuses the view is also its own
  ofFramed = 0x0008,
  ofPreProcess = 0x0010,
  ofPostProcess = 0x0020,
  ofBuffered = 0x0040,
  ofTileable = 0x0080,
  ofCenterX = 0x0100,
  ofCenterY = 0x0200,
  ofCentered = 0x0300,
  ofValidate = 0x0400,  // asked Valid(cmReleasedFocus) before losing focus
};

// Grow modes: which edges follow the owner's bottom-right corner when the
// owner changes size; gfGrowRel scales instead.
enum : uint8_t {
  gfGrowLoX = 0x01,
  gfGrowLoY = 0x02,
  gfGrowHiX = 0x04,
  gfGrowHiY = 0x08,
  gfGrowAll = 0x0F,
  gfGrowRel = 0x10,
};

// Drag modes.
enum : uint8_t {
  dmDragMove = 0x01,
  dmDragGrow = 0x02,
  dmLimitLoX = 0x10,
  dmLimitLoY = 0x20,
  dmLimitHiX = 0x40,
  dmLimitHiY = 0x80,
  dmLimitAll = 0xF0,
};

class TView {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // Unlinks p from its owner and frees it.
  static void Destroy(TView* p);

  // --- virtual operations ---
  virtual void Draw();
  virtual void HandleEvent(TEvent& event);
  virtual const TPalette& GetPalette() const;
  virtual void SetState(uint16_t aState, bool enable);
  virtual bool Valid(uint16_t command);
  virtual void ChangeBounds(const TRect& bounds);
  // The bounds for the owner's new size (delta the change): the intended
  // place grown by GrowMode, then kept within the size limits.
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  virtual size_t DataSize();
  virtual void GetData(void* rec);
  virtual void SetData(const void* rec);
  virtual uint16_t GetHelpCtx();
  virtual void EndModal(uint16_t command);
  virtual uint16_t Execute();
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  virtual void EventError(TEvent& event);
  // The view as a group, or null: cheaper than a dynamic_cast on the
  // paths every key takes (drawing, placing the cursor).
  virtual TGroup* AsGroup() { return nullptr; }

  // --- drawing ---
  // Draws the view now when it can be seen (later when an owner is locked).
  void DrawView();
  bool Exposed() const;
  // Maps a colour pair (low byte normal index, high byte second index)
  // through the palettes to an attribute pair.
  uint16_t GetColor(uint16_t color) const;
  uint8_t MapColor(uint8_t index) const;
  // MapColor for count (at most 32) indexes in place, with one walk up
  // the owners.
  void MapColors(uint8_t* indexes, int count) const;
  // Write cells at view coordinates, clipped to what of the view shows.
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& b);
  void WriteBuf(int x, int y, int w, int h, const TScreenCell* cells);

  // --- geometry ---
  TPoint MakeGlobal(TPoint source) const;
  TPoint MakeLocal(TPoint source) const;
  bool MouseInView(TPoint mouse) const;
  bool ContainsMouse(const TEvent& event) const;
  TRect GetExtent() const { return TRect(0, 0, Size.x, Size.y); }
  TRect GetBounds() const { return TRect(Origin, Origin + Size); }
  TRect GetClipRect() const;
  // What the drawing under way may change of this view, in its own
  // coordinates: all of it, or the part a clip (the shadow of a view shown
  // in front) leaves. A view may skip drawing rows outside it.
  TRect DrawnArea() const;
  void SetBounds(const TRect& bounds);
  // Moves and sizes within the size limits, redrawing what changed.
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  // Moves or sizes the view with the mouse (a mouse-down event) or the
  // keyboard, within limits (owner coordinates) and the given sizes.
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // --- events ---
  void ClearEvent(TEvent& event);
  // Reads events until one in mask arrives; false when the mouse button
  // was released instead.
  bool MouseEvent(TEvent& event, uint16_t mask);
  void KeyEvent(TEvent& event);

  // --- focus and state ---
  void Select();
  bool Focus();
  void Show();
  void Hide();
  bool GetState(uint16_t aState) const { return (State & aState) == aState; }
  void MakeFirst();
  void PutInFrontOf(TView* target);
  // The view in front of this one in its owner (nullptr for the first).
  TView* Prev() const;
  TView* TopView();

  // --- cursor ---
  void SetCursor(int x, int y);
  void ShowCursor();
  void BlockCursor();

  // --- commands ---
  static bool CommandEnabled(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void GetCommands(TCommandSet& commands);
  static void SetCommands(const TCommandSet& commands);
  // All commands but the window commands, which a selected window enables.
  static TCommandSet InitialCommands();

  // --- fields ---
  TGroup* Owner = nullptr;
  TView* Next = nullptr;  // the view behind this one; nullptr for the last
  TPoint Origin;
  TPoint Size;
  TPoint Cursor;
  uint8_t GrowMode = 0;
  uint8_t DragMode = dmLimitLoY;
  uint16_t HelpCtx = hcNoContext;
  uint16_t State = sfVisible;
  uint16_t Options = 0;
  uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

  // The commands enabled now; CommandSetChanged tells the idle processing
  // to announce a change with the cmCommandSetChanged broadcast.
  static TCommandSet CurCommandSet;
  static bool CommandSetChanged;
  // The view run by the innermost ExecView.
  static TView* TheTopView;
  // The screen every exposed view draws into; set by the program.
  static TScreenBuffer* ScreenBuffer;
  // A view with sfShadow darkens ShadowSize cells to its right and below
  // it, offset by the same amount: what lies there keeps its characters and
  // is drawn in ShadowAttr. The shadow is no part of the view: clicks there
  // reach what lies under it. {0, 0} draws no shadows (monochrome).
  static TPoint ShadowSize;
  static uint8_t ShadowAttr;

 protected:
  // Draws the owner where this view was (was, in the owner's
  // coordinates) and where it is, shadows included: after it moved,
  // resized or hid.
  void DrawUnderOwner(const TRect& was);
  // r, in this view's coordinates, on the screen.
  TRect GlobalArea(TRect r) const;
  // Runs draw with writes kept inside area (screen coordinates) and any
  // clip already in force.
  template <class Draw>
  static void DrawClipped(TRect area, Draw draw) {
    const TRect* outer = DrawClip_;
    if (outer) area.Intersect(*outer);
    DrawClip_ = &area;
    draw();
    DrawClip_ = outer;
  }
  // Draws the view and, when it casts one, the shadow it casts now.
  void DrawShow();
  // Where the shadow falls, in the owner's coordinates (empty without one).
  TRect ShadowBounds() const;

 private:
  friend class TGroup;
  // Rows [y, y + h) of cells from column x, row k at cells + k * stride
  // (stride 0 repeats one row).
  void WriteRows(int x, int y, int w, int h, const TScreenCell* cells, size_t stride);
  // og: the global origin of v's owner.
  static void WriteUncovered(const TView* v, TPoint og, const TView* s, int gy, int a, int b, bool shaded,
                             const TScreenCell* cells, int first, TScreenBuffer& screen);
  // Where the view was last put, and the size its owner had then. A resize
  // of the owner places the view from these rather than from where it is,
  // so limits met on the way (a tiny screen) and rounding lose nothing: a
  // screen that grows again gets the layout it had.
  TRect IntendedBounds_;
  TPoint IntendedOwnerSize_{-1, -1};  // -1: not placed in an owner yet
  void RememberPlace();
  // While set, writes land only inside this rectangle (screen coordinates).
  static const TRect* DrawClip_;
  // The outermost group above this view (or the view itself) that is
  // locked: it draws when unlocked. nullptr when none is.
  TGroup* OutermostLocked();
  void ShadeScreen(const TRect& shadow);
  static std::vector<TScreenCell> ShadedRow_;  // a screen row being shaded
  // global, within every owner, the screen and the drawing clip.
  TRect ScreenClip(TRect global) const;
  // What the screen showed under a modal view and its shadow before the
  // view was shown (see TGroup::ExecView), kept while nothing behind the
  // view writes there: hiding the view puts it back instead of drawing
  // the views behind it again. Runs nest, the innermost first.
  struct TSavedUnder {
    const TView* Over = nullptr;
    TSavedUnder* Outer = nullptr;
    TRect Area;  // screen coordinates; empty until taken
    TPoint ScreenSize;
    std::vector<TScreenCell> Cells;
    bool Stale = false;
  };
  static TSavedUnder* SavedUnder_;
  void SaveUnder();
  // false where nothing was saved or something behind wrote there since.
  bool RestoreUnder();
  static void WroteUnder(const TView* s);
};

// Sends an event of kind what to receiver; returns the InfoPtr of the view
// that handled it (handlers clear events with themselves there), nullptr
// when nobody did.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);
