#pragma once
// TEditor, the editor view: the text buffer with WordStar keys, mouse
// selection, scrolling and drawing, the clipboard commands and undo.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/asm_lexer.h"
#include "editor/editor_buffer.h"
#include "editor/editor_links.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/view.h"

// Caret-move modes of SetCaret.
enum : uint8_t {
  smExtend = 0x01,  // extend the selection from its anchor
  smByLine = 0x02,  // select whole lines
};

class TEditor : public TView, public TEditorBuffer, private TBufferLink {
 public:
  // A plain editor with a fixed capacity.
  TEditor(const TRect& bounds, TScrollBar* horzScrollBar, TScrollBar* vertScrollBar,
          TIndicatorLink* indicator, uint16_t capacity);
  ~TEditor() override;

  void ChangeBounds(const TRect& bounds) override;
  void Draw() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  bool Valid(uint16_t command) override;

  // Turns a key-down event into a command event through the key maps.
  virtual void ConvertEvent(TEvent& event);
  virtual void UpdateCommands();
  bool IsClipboard() const override;

  void SetCaret(uint16_t p, uint8_t mode);
  void NewLine();
  void ToggleOverwrite();
  void StartSelection();
  void HideSelection();
  // The lines of the selected block one tab further in, or out by one tab
  // or up to eight leading blanks; one undo step, the block stays
  // selected. Without a selection nothing happens.
  void ShiftBlock(bool in);
  bool ClipCopy();
  void ClipCut();
  void ClipPaste();

  void ScrollTo(int x, int y);
  void TrackCaret(bool center);
  bool CaretVisible() const;
  void Lock();
  void Unlock();
  void Update(uint8_t flags) override;
  void UpdateLines(int first, int last) override;
  void BufferFull() override;
  void DoUpdate();
  void DrawLines(int row, int count, uint16_t lineStart);
  void FormatLine(TDrawBuffer& cells, uint16_t lineStart, int width, uint16_t colors) const;
  uint16_t MouseOffset(TPoint where) const;
  void SetCommandState(uint16_t command, bool enable);

  TScrollBar* HorzScrollBar;
  TScrollBar* VertScrollBar;
  TIndicatorLink* Indicator;
  bool OverwriteMode = false;
  bool AutoIndent = true;
  // The text is an assembler source, coloured while SyntaxColors is on;
  // the file editor sets it from its file's name.
  bool AsmSource = false;
  uint8_t LockDepth = 0;
  uint8_t PendingUpdate = 0;
  // The text lines to draw again at the next update (first > last: none).
  int PendingFirst = 1, PendingLast = 0;
  uint16_t PrefixState = 0;

 protected:
  // For editors with storage of their own, such as the file editor.
  TEditor(const TRect& bounds, TScrollBar* horzScrollBar, TScrollBar* vertScrollBar,
          TIndicatorLink* indicator, std::unique_ptr<TEditorStorage> storage);
  int16_t VisibleRows() const override { return static_cast<int16_t>(Size.y); }

 private:
  // Carries out a command of the editor's table; false when it is not one.
  bool ExecuteCommand(uint16_t command, uint8_t mode);
  // Find, replace, search again and go to; false for any other command.
  bool RunSearchCommand(uint16_t command);
  void TrackMouse(TEvent& event, uint8_t mode);
  void TypeCharacter(uint8_t c, bool center);
  // Where a formatted row's text ended (the column of its line end, or
  // the right edge) and which columns the selection took.
  struct TRowShape {
    int TextEnd;
    int SelectedFrom, SelectedTo;
  };
  // FormatLine for the columns [from, width) only, the cell of column from
  // at cells[0]; returns the offset where the row ended: its CR, the end of
  // the text or the first byte past width. With kShaped, also the row's
  // shape.
  template <bool kShaped>
  uint16_t FormatColumns(TScreenCell* cells, uint16_t lineStart, int from, int width, uint16_t colors,
                         TRowShape* shape = nullptr) const;
  // The editor's colours through its owners' palettes: normal and selected
  // text, the line marks, and the syntax classes by TAsmToken. The palettes
  // are constant tables, so they are mapped again only when another
  // palette lies on the way.
  struct TColors {
    uint16_t Text, Marks;
    std::array<uint8_t, kAsmTokenKinds> Syntax;
  };
  const TColors& Colors();
  TColors Colors_{};
  std::array<const TPalette*, 8> ColorsMappedFrom_{};
  void InsertPastedText(const std::string& text, bool center);
  // Colours a formatted row of line in the colour of its line mark, the
  // selected cells kept; marks holds the two mark colours.
  void MarkRow(TScreenCell* cells, int count, int line, uint16_t colors, uint16_t marks) const;
};

// The editor's palette entries of the line marks: the line of the next
// instruction, a breakpoint line.
inline constexpr uint16_t kLineMarkColors = 0x0403;
// The editor's palette entry of the first syntax class (Comment); the
// others follow in the order of TAsmToken.
inline constexpr uint8_t kSyntaxColors = 5;

// The editor that serves as the clipboard; none until the application
// creates the clipboard window.
extern TEditor* Clipboard;
