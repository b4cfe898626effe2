#pragma once
// TStatusLine: the bottom line with key items. Of its definitions the first
// whose help-context range holds the help context of the view in front is
// shown. It sees every key press before any view (TProgram::GetEvent hands
// it over) and turns the keys of its items into their commands when those
// are enabled. Items without text are keys only and not drawn.
#include <string>
#include <string_view>

#include "platform/ui/view.h"

struct TStatusItem {
  TStatusItem(std::string_view text, TKeyCode keyCode, uint16_t command, TStatusItem* next = nullptr)
      : Next(next), Text(text), KeyCode(keyCode), Command(command) {}
  TStatusItem* Next;
  std::string Text;
  TKeyCode KeyCode;
  uint16_t Command;
};

struct TStatusDef {
  TStatusDef(uint16_t min, uint16_t max, TStatusItem* items, TStatusDef* next = nullptr)
      : Next(next), Min(min), Max(max), Items(items) {}
  ~TStatusDef();
  TStatusDef(const TStatusDef&) = delete;
  TStatusDef& operator=(const TStatusDef&) = delete;
  TStatusDef* Next;
  uint16_t Min, Max;
  TStatusItem* Items;
};

TStatusDef* NewStatusDef(uint16_t min, uint16_t max, TStatusItem* items, TStatusDef* next = nullptr);
TStatusItem* NewStatusKey(std::string_view text, TKeyCode keyCode, uint16_t command,
                          TStatusItem* next = nullptr);
// The window keys without text: Alt+X, F10, Alt+F3, F5, Ctrl+F5, F6, Shift+F6.
TStatusItem* StdStatusKeys(TStatusItem* next = nullptr);

class TStatusLine : public TView {
 public:
  // The status line owns the chain of definitions.
  TStatusLine(const TRect& bounds, TStatusDef* defs);
  ~TStatusLine() override;

  // Follows the help context of the view in front; redraws on a change.
  virtual void Update();
  // While text is not empty the line shows it in its normal colour instead
  // of its items, for a time in which no key is read (a tool runs).
  void SetNotice(std::string_view text);
  // Shows text instead of the items (and a notice) until the next key
  // press or click here: a message the user reads before going on.
  void ShowUntilKey(std::string_view text);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;

  TStatusDef* Defs;
  TStatusItem* Items = nullptr;  // of the definition shown

 private:
  void FindItems();
  void DrawSelect(const TStatusItem* selected);
  TStatusItem* ItemAt(TPoint mouse) const;
  uint16_t ShownCtx_ = 0xFFFF;
  std::string Notice_;
  std::string KeyNotice_;
};
