#pragma once
// A view test that types into modeless windows. The end of the injected
// input would arrive as Esc, which calculators take as a key of their own,
// so each run ends with a command instead.
#include <string_view>

#include "platform/ui/ui_fixture.h"

class TypingUiTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Term.EndWhenDry = false;
    Term.OnDry = [this] { App->EndModal(cmQuit); };
  }
  // Types keys (Backspace, Enter, Esc and Tab by their control
  // characters) and runs the loop until they are used up.
  void Type(std::string_view keys) {
    for (char c : keys) {
      switch (c) {
        case '\b': Term.InjectKey(kbBack); break;
        case '\r': Term.InjectKey(kbEnter); break;
        case '\x1B': Term.InjectKey(kbEsc); break;
        case '\t': Term.InjectKey(kbTab); break;
        default: Term.InjectText(std::string(1, c));
      }
    }
    Run();
  }
  // The cells of v's line y as the screen shows them, in UTF-8.
  std::string ViewLine(const TView* v, int y = 0) {
    TPoint at = v->MakeGlobal({0, y});
    return Cells(at.y, at.x, v->Size.x);
  }
  static std::string Trimmed(const std::string& s) {
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
  }
};
