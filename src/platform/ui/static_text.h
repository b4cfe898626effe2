#pragma once
// TStaticText: text in a dialog. A carriage return (or line feed) starts a
// new line, lines wrap at blanks to the width, and a line that begins with
// character 3 is centred.
#include <string>
#include <string_view>

#include "platform/ui/view.h"

constexpr char CenterMark = '\x03';

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view text);

  virtual std::string GetText() const;
  void Draw() override;
  const TPalette& GetPalette() const override;

  std::string Text;
};
