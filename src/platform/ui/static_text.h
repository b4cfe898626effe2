#pragma once
// TStaticText: text in a dialog. A carriage return (or line feed) starts a
// new line, lines wrap at blanks to the width, and a line that begins with
// kCenterMark (character 3) is centred.
#include <string>
#include <string_view>

#include "platform/ui/view.h"

inline constexpr char kCenterMark = '\x03';
// line with kCenterMark in front.
inline std::string Centred(std::string_view line) { return kCenterMark + std::string(line); }

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view text);

  virtual std::string GetText() const;
  void Draw() override;
  const TPalette& GetPalette() const override;

  std::string Text;
};
