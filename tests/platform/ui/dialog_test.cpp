#include "platform/ui/dialog.h"

#include <cstring>
#include <random>

#include "controls_fixture.h"
#include "platform/ui/cluster.h"
#include "platform/ui/history.h"
#include "platform/ui/history_store.h"
#include "platform/ui/input_line.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/static_text.h"

namespace {

constexpr int kLineLength = 10;

#pragma pack(push, 1)
struct TEveryControlRec {
  uint8_t LineLength;
  char Line[kLineLength];
  uint16_t Checks;
  uint16_t Radio;
};
#pragma pack(pop)
static_assert(sizeof(TEveryControlRec) == 1 + kLineLength + 2 + 2);

class DialogTest : public ControlsTest {
 protected:
  void TearDown() override {
    ClearHistory();
    ControlsTest::TearDown();
  }
  // Every kind of control in one small dialog, so that stray input lands
  // on all of them and on the gaps between.
  void MakeEveryControlDialog() {
    TView::Destroy(Dialog);
    MakeDialog(44, 18);
    auto* line = new TInputLine(TRect(3, 2, 12, 3), kLineLength);
    Dialog->Insert(line);
    Dialog->Insert(new TLabel(TRect(2, 1, 10, 2), "~N~ame", line));
    Dialog->Insert(new THistory(TRect(12, 2, 15, 3), line, 3));
    Dialog->Insert(new TCheckBoxes(TRect(3, 4, 20, 6), {"~E~ins", "~Z~wei", "~D~rei"}));
    Dialog->Insert(new TRadioButtons(TRect(22, 4, 42, 5), {"~A~", "~B~", "~C~"}));
    auto* bar = new TScrollBar(TRect(20, 7, 21, 12));
    Dialog->Insert(bar);
    auto* list = new TListBox(TRect(3, 7, 20, 12), 2, bar);
    auto items = std::make_unique<TStringCollection>();
    for (int i = 0; i < 25; ++i) items->Insert("Eintrag " + std::to_string(i));
    list->NewList(std::move(items));
    Dialog->Insert(list);
    Dialog->Insert(new TStaticText(TRect(22, 7, 42, 12), "\x03Mitte\rein langer Text, der umbricht"));
    Dialog->Insert(new TButton(TRect(22, 12, 32, 14), "~W~eiter", cmYes, bfNormal));
    Dialog->Options |= ofCentered;
  }
};

// Random keys and mouse actions, many of them in and around the controls,
// must neither crash nor hang, and the record must stay within its limits.
TEST_F(DialogTest, EveryControlSurvivesRandomInput) {
  // No Esc or Enter: they would end most rounds early; the end of the
  // input ends each round instead.
  const TKeyCode keys[] = {kbTab,    kbShiftTab, kbBack,    kbDel,     kbIns,
                           kbLeft,   kbRight,    kbUp,    kbDown,      kbHome,    kbEnd,     kbPgUp,
                           kbPgDn,   kbCtrlLeft, kbCtrlRight, kbCtrlPgUp, kbCtrlPgDn, kbAltN, kbAltE,
                           kbAltA,   kbCtrlY, ' ',         'x',       'e',       'b'};
  std::mt19937 random(20261223);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 40; ++round) {
    MakeEveryControlDialog();
    TEveryControlRec rec{};
    rec.LineLength = 200;  // damaged: more than the line holds
    std::memset(rec.Line, 'q', sizeof rec.Line);
    rec.Checks = 0xFFF8;
    rec.Radio = 77;
    Dialog->SetData(&rec);
    for (int i = 0; i < 300; ++i) {
      switch (pick(4)) {
        case 0:
        case 1: {
          uint16_t shift = pick(3) == 0 ? kbLeftShift : 0;
          Term.InjectKey(keys[pick(static_cast<int>(std::size(keys)))], shift);
          break;
        }
        case 2: {
          int x = pick(Term.Width()), y = pick(Term.Height());
          Term.InjectMouse(x, y, mbLeftButton);
          if (pick(2)) Term.InjectMouse(pick(Term.Width()), pick(Term.Height()), mbLeftButton);
          Term.InjectMouse(x, y, 0);
          break;
        }
        default:
          Term.InjectText(std::string(1, static_cast<char>(' ' + pick(95))));
      }
    }
    uint16_t result = Exec();
    EXPECT_TRUE(result == cmOK || result == cmCancel || result == cmYes) << result;
    Dialog->GetData(&rec);
    EXPECT_LE(rec.LineLength, kLineLength);
    EXPECT_EQ(rec.Checks & 0xFFF8, 0xFFF8) << "bits without a box kept";
  }
}

}  // namespace
