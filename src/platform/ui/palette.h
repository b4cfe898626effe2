#pragma once
// Palettes: each view's colour index i (from 1) is entry i of its palette,
// which is an index into its owner's palette, and so on up to the
// application, whose palette holds the colour attributes themselves. A
// view without a palette passes its index on unchanged.
//
// Application palette (127 entries; applications may append more):
//   1 background, 2-7 menu and status line (normal, disabled, shortcut,
//   selected, selected disabled, selected shortcut), 8-15 blue window,
//   16-23 cyan window, 24-31 gray window, 32-63 gray dialog,
//   64-95 blue dialog, 96-127 cyan dialog.
// Window palette (8): frame passive, frame active, frame icon, scroll bar
//   page, scroll bar controls, scroller normal, scroller selected, reserved.
// Dialog palette (32): 1 frame passive, 2 frame active, 3 frame icon,
//   4 scroll bar page, 5 scroll bar controls, 6 static text, 7 label normal,
//   8 label selected, 9 label shortcut, 10 button normal, 11 button default,
//   12 button selected, 13 button disabled, 14 button shortcut, 15 button
//   shadow, 16 cluster normal, 17 cluster selected, 18 cluster shortcut,
//   19 input line normal, 20 input line selected, 21 input line arrows,
//   22 history arrow, 23 history sides, 24 list scroll bar page, 25 list
//   scroll bar controls, 26 list normal, 27 list focused, 28 list selected,
//   29 list divider and info pane, 30-32 reserved.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class TPalette {
 public:
  TPalette() = default;
  TPalette(std::initializer_list<uint8_t> entries) : Data_(entries.begin(), entries.end()) {}
  explicit TPalette(std::string entries) : Data_(std::move(entries)) {}

  int Size() const { return static_cast<int>(Data_.size()); }
  bool Empty() const { return Data_.empty(); }
  // Entry index (from 1); 0 when out of range.
  uint8_t Entry(int index) const {
    return index >= 1 && index <= Size() ? static_cast<uint8_t>(Data_[index - 1]) : 0;
  }
  const std::string& Data() const { return Data_; }
  // A longer palette: these entries followed by more.
  TPalette operator+(const TPalette& more) const { return TPalette(Data_ + more.Data_); }

 private:
  std::string Data_;
};

enum : int { apColor = 0, apBlackWhite = 1, apMonochrome = 2 };

// The framework's application palette of 127 entries for a setting.
const TPalette& StandardAppPalette(int setting);

// The colour shown for an index no palette can map: blinking white on red.
constexpr uint8_t kErrorAttr = 0xCF;
