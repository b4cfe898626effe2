/*
 * Tests modal message boxes by their screen image and their answer. Ask installs a hook that fires
 * when the terminal runs out of input: it copies the screen into Screen, then injects the
 * answering keys, which end the modal run and decide the command returned. Tests can thus check
 * the drawing after the box has closed.
 */
#include "platform/ui/message_box.h"

#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "ui_fixture.h"

#include <algorithm>

namespace {

class MessageBoxTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Start();
  }
  // Shows the box, records the screen when it waits, then sends keys.
  uint16_t Ask(std::string_view msg, uint16_t options, std::initializer_list<TKeyCode> keys) {
    // An empty Screen means that the box has not been recorded yet. Without this reset a second
    // Ask in the same test would inject no keys and keep the old image.
    Screen.clear();
    Term.OnDry = [this, keys] {
      if (!Screen.empty()) return;
      for (int y = 0; y < 25; ++y) Screen.push_back(Row(y));
      for (TKeyCode k : keys) Term.InjectKey(k);
    };
    return MessageBox(ToCp437(msg), options);
  }
  std::vector<std::string> Screen;
};

TEST_F(MessageBoxTest, TitlesAndButtonsInGerman) {
  struct TCase {
    uint16_t Options;
    const char* Title;
    std::vector<std::string> Buttons;
  };
  const std::vector<std::string> all = {"Ja", "Nein", "OK", "Abbruch"};
  const TCase cases[] = {
      {mfError | mfOKButton, "Fehler", {"OK"}},
      {mfInformation | mfYesNoCancel, "Information", {"Ja", "Nein", "Abbruch"}},
      {mfWarning | mfYesButton | mfNoButton, "Warnung", {"Ja", "Nein"}},
      {mfConfirmation | mfOKCancel, "Bestätigung", {"OK", "Abbruch"}},
  };
  for (const TCase& c : cases) {
    Ask("Text", c.Options, {kbEsc});
    ASSERT_EQ(Screen.size(), 25u);
    // For a one-line text the box spans rows 8 to 16, with the title in its top frame and the
    // buttons in row 14.
    EXPECT_NE(Screen[8].find(std::string(" ") + c.Title + " "), std::string::npos) << c.Title;
    const std::string& buttons = Screen[14];
    for (const std::string& b : all) {
      // All four captions are looked for in each case, so a button too many fails as well as a
      // missing one.
      bool wanted = std::find(c.Buttons.begin(), c.Buttons.end(), b) != c.Buttons.end();
      EXPECT_EQ(buttons.find(" " + b + " ") != std::string::npos, wanted) << c.Title << ": " << b;
    }
  }
}

TEST_F(MessageBoxTest, AnswersByButton) {
  const uint16_t yesNoCancel = mfInformation | mfYesNoCancel;
  EXPECT_EQ(Ask("Speichern?", yesNoCancel, {kbEnter}), cmYes);  // the first is the default
  EXPECT_EQ(Ask("Speichern?", yesNoCancel, {kbAltN}), cmNo);
  EXPECT_EQ(Ask("Speichern?", yesNoCancel, {0x316E /* n */}), cmNo);
  // The focus starts on Yes; one Tab moves it to No, two to Cancel.
  EXPECT_EQ(Ask("Speichern?", yesNoCancel, {kbTab, kbTab, kbEnter}), cmCancel);
  EXPECT_EQ(Ask("Speichern?", yesNoCancel, {kbTab, 0x3920 /* space */}), cmNo);
  EXPECT_EQ(Ask("Speichern?", yesNoCancel, {kbEsc}), cmCancel);
  EXPECT_EQ(Ask("Fertig.", mfError | mfOKButton, {kbEnter}), cmOK);
}

TEST_F(MessageBoxTest, CentredLinesAndPlacement) {
  // \r separates lines and a leading \x03 centres one. The character after \x03 must not be a hex
  // digit, or the compiler would read it as part of the escape.
  Ask("\x03Zeile eins\r\x03zwei\rlinks", mfInformation | mfOKButton, {kbEsc});
  ASSERT_EQ(Screen.size(), 25u);
  // The box spans columns 20 to 59, rows 8 to 16; text from column 23 to 57.
  EXPECT_NE(Screen[10].find("║              Zeile eins"), std::string::npos);
  EXPECT_NE(Screen[11].find("║                 zwei"), std::string::npos);
  EXPECT_NE(Screen[12].find("║  links"), std::string::npos);
  uint16_t answer;
  Screen.clear();
  Term.OnDry = [&] {
    if (!Screen.empty()) return;
    for (int y = 0; y < 25; ++y) Screen.push_back(Row(y));
    Term.InjectKey(kbEsc);
  };
  answer = MessageBoxRect(TRect(0, 1, 40, 8), "Soll dies ersetzt werden?", mfInformation | mfYesNoCancel);
  EXPECT_EQ(answer, cmCancel);
  // The rectangle is relative to the desktop, which starts below the menu bar, so its row 1 is
  // screen row 2.
  EXPECT_EQ(Screen[2].find("╔"), 0u);
}

TEST_F(MessageBoxTest, DisabledButtonIsGreyAndInert) {
  // Disabled before the button is built, so the button starts out grey. Alt+J and Enter then do
  // nothing and Esc ends the dialog.
  TView::DisableCommand(cmYes);
  auto* d = new TDialog(TRect(0, 0, 30, 8), "D");
  auto* yes = new TButton(TRect(2, 2, 12, 4), "~J~a", cmYes, bfDefault);
  d->Insert(yes);
  DeskTop->Insert(d);
  EXPECT_TRUE(yes->GetState(sfDisabled));
  Term.InjectKeys({kbAltJ, kbEnter, kbEsc});
  EXPECT_EQ(DeskTop->ExecView(d), cmCancel);
  TView::EnableCommand(cmYes);
  App->Idle();  // announces the change
  EXPECT_FALSE(yes->GetState(sfDisabled));
  TView::Destroy(d);
}

}  // namespace
