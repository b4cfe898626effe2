/*
 * Drives a help window with injected keys and clicks on an in-memory terminal and checks what it
 * draws, selects and records. Each test opens a topic of a small help file built in memory, then
 * Run executes the window modally and calls the test's steps one by one as the input runs dry. A
 * step reads the viewer's state or injects more input; what is left on the terminal is compared
 * afterwards. The help history is global and outlives a window, so SetUp empties it.
 */
#include "help/help_viewer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "help/help_window.h"
#include "help_fixture.h"
#include "platform/term/memory_terminal.h"
#include "platform/ui/application.h"

namespace {

// Three different attributes, so that a single cell tells plain text, a reference and the selected
// reference apart.
constexpr uint8_t kText = 0x30, kRef = 0x3E, kSelected = 0x1E;

// An application whose palette has the help window's eight entries.
class THelpTestApp : public TApplication {
 public:
  const TPalette& GetPalette() const override {
    static const TPalette palette =
        StandardAppPalette(apColor) + TPalette{0x37, 0x3F, 0x3A, 0x13, 0x13, kText, kRef, kSelected};
    return palette;
  }
};

// A at 100 leads to C (Alpha) and B (Beta); B's "zwei" leads to C.
std::string Topics() {
  std::string lines;
  for (int i = 1; i <= 30; ++i) lines += "Zeile " + std::to_string(i) + "\r";
  // find counts from 0, but reference offsets count from 1.
  const int line25 = static_cast<int>(lines.find("Zeile 25")) + 1;
  // At width 76 the wrap falls inside the reference's second word.
  const std::string wrapped = std::string(57, 'a') + " Voreingestellte Endung und mehr";
  // A reference is {topic, offset, length} over the topic's text: "Alpha" in topic 100 is at index
  // 9, hence offset 10. In topic 600 the length 22 covers both words and the blank between them,
  // 15 + 1 + 6.
  return HelpFileBytes({
      {100, TopicRecord({{1, "Thema A: Alpha Beta Gamma"}}, {{300, 10, 5}, {200, 16, 4}, {400, 21, 5}})},
      {200, TopicRecord({{1, "Thema B: eins zwei drei"}}, {{300, 10, 4}, {300, 15, 4}, {100, 20, 4}})},
      {300, TopicRecord({{1, "Thema C: uno dos tres"}}, {{100, 10, 3}, {200, 14, 3}, {200, 18, 4}})},
      {400, TopicRecord({{1, "Thema D ohne Verweise"}})},
      {500, TopicRecord({{0, lines}}, {{100, 1, 7}, {100, line25, 8}})},
      {600, TopicRecord({{1, wrapped}}, {{100, 59, 22}})},
  });
}

class HelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterHelpTypes();
    ClearHistoryForTest();
    // The terminal has to be in place before the application is created; TearDown goes the other
    // way round: window, application, terminal.
    TProgram::UseTerminal(&Term);
    App = std::make_unique<THelpTestApp>();
  }
  void TearDown() override {
    if (Window) TView::Destroy(Window);
    App.reset();
    TProgram::UseTerminal(nullptr);
  }

  THelpWindow* Open(uint16_t context) {
    auto file = std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(Topics()));
    Window = new THelpWindow(std::move(file), context);
    return Window;
  }
  THelpViewer& Viewer() { return *Window->Viewer; }
  // Runs the window modally until the input is used up or it closes; each
  // step runs when the injected input has run dry.
  uint16_t Run(std::vector<std::function<void()>> steps = {}) {
    size_t next = 0;
    // The hook refers to locals of Run, so it is removed before Run returns. The first flush lets
    // a step see the effect of the input before it, the second shows what the step itself changed.
    // Once the steps are used up nothing more is injected, and the modal run ends with cmCancel.
    Term.OnDry = [&] {
      App->FlushScreen();
      if (next < steps.size()) steps[next++]();
      App->FlushScreen();
    };
    // What the terminal shows last is the window before it closed.
    uint16_t result = App->ExecView(Window);
    Term.OnDry = nullptr;
    return result;
  }
  void Close() {
    TView::Destroy(Window);
    // Without this, TearDown would destroy the window a second time.
    Window = nullptr;
  }
  // The viewer's top-left cell on the screen: the window is centred.
  static constexpr int kLeft = 2, kTop = 3;
  std::string Line(int row) const { return Term.Row(kTop + row).substr(kLeft, 76); }
  uint8_t AttrAt(int column, int row) const { return Term.Attr(kLeft + column, kTop + row); }
  // A help request reaching the open window.
  void Request(uint16_t context) {
    // The context travels as the pointer's value itself, not as the address of a variable.
    Message(&Viewer(), evCommand, cmHelpTopic, reinterpret_cast<void*>(static_cast<uintptr_t>(context)));
  }

  TMemoryTerminal Term{80, 25};
  std::unique_ptr<THelpTestApp> App;
  THelpWindow* Window = nullptr;
};

TEST_F(HelpViewerTest, WindowIsCentredAndDrawsTextAndReferencesInTheirColours) {
  Open(100);
  Run();
  EXPECT_NE(Term.RowUtf8(2).find("Hilfe"), std::string::npos) << Term.TextUtf8();
  EXPECT_EQ(Line(0).substr(0, 25), "Thema A: Alpha Beta Gamma");
  EXPECT_EQ(AttrAt(0, 0), kText);
  EXPECT_EQ(AttrAt(9, 0), kSelected) << "the first reference starts selected";
  EXPECT_EQ(AttrAt(15, 0), kRef);
  EXPECT_EQ(AttrAt(14, 0), kText) << "the blank between two references";
  EXPECT_EQ(Window->HelpCtx, hcNoContext);
}

TEST_F(HelpViewerTest, TabAndShiftTabWrapAroundAndEnterFollows) {
  Open(100);
  std::vector<int> seen;
  // Selection starts at 1, so two Tabs give 3. The next Tab wraps to 1, Shift-Tab wraps back to 3,
  // and Enter follows the third reference, Gamma, to topic 400.
  Term.InjectKeys({kbTab, kbTab});
  Run({[&] {
         seen.push_back(Viewer().Selected);
         Term.InjectKey(kbTab);
       },
       [&] {
         seen.push_back(Viewer().Selected);
         Term.InjectKey(kbShiftTab);
       },
       [&] {
         seen.push_back(Viewer().Selected);
         Term.InjectKey(kbEnter);
       },
       [&] {
         // D has no references: the keys are taken and change nothing.
         Term.InjectKeys({kbTab, kbShiftTab, kbEnter});
       }});
  EXPECT_EQ(seen, (std::vector<int>{3, 1, 3}));
  EXPECT_EQ(Line(0).substr(0, 21), "Thema D ohne Verweise");
  EXPECT_EQ(HelpHistory[HelpHistoryPos], 400);
  EXPECT_EQ(HelpHistoryCount, 2) << "A, then D; the keys in D went nowhere";
}

TEST_F(HelpViewerTest, TabScrollsTheSelectedReferenceIntoView) {
  Open(500);
  std::vector<int> tops;
  Term.InjectKey(kbTab);
  Run({[&] {
    tops.push_back(Viewer().Delta.y);
    Term.InjectKey(kbTab);
  }});
  tops.push_back(Viewer().Delta.y);
  EXPECT_EQ(tops, (std::vector<int>{25 - 18, 0}));
}

TEST_F(HelpViewerTest, ReferenceLeftOfTheViewIsHighlightedFromTheLeftEdge) {
  Open(500);
  Run({[&] { Viewer().ScrollTo(2, 0); }});
  ASSERT_EQ(Viewer().Delta.x, 2);
  EXPECT_EQ(Line(0).substr(0, 6), "ile 1 ");
  // "Zeile 1" covers columns 0 to 6 of the text; scrolled by 2, its visible rest covers 0 to 4.
  for (int x = 0; x < 5; ++x) EXPECT_EQ(AttrAt(x, 0), kSelected) << x;
  EXPECT_EQ(AttrAt(5, 0), kText);
}

TEST_F(HelpViewerTest, ClicksSelectAndDoubleClickFollows) {
  Open(100);
  std::vector<int> seen;
  std::string stayed;
  Term.Click(kLeft + 3, kTop);  // "Thema": no reference
  Run({[&] {
         seen.push_back(Viewer().Selected);
         Term.Click(kLeft + 22, kTop);  // "Gamma"
       },
       [&] {
         seen.push_back(Viewer().Selected);
         // The clock moves on so that the next click is not paired with the one before it into a
         // double click.
         Term.AdvanceClock(1000);
         Term.Click(kLeft + 19, kTop);  // the blank right after "Beta", twice
         Term.Click(kLeft + 19, kTop);
       },
       [&] {
         seen.push_back(Viewer().Selected);
         stayed = Line(0).substr(0, 7);
         Term.AdvanceClock(1000);
         Term.Click(kLeft + 16, kTop);  // "Beta", twice
         Term.Click(kLeft + 16, kTop);
       }});
  // A click beside the references leaves the selection as it was: first 1, the selection on
  // opening, later 3 from the click on "Gamma".
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 3}));
  EXPECT_EQ(stayed, "Thema A");
  EXPECT_EQ(Line(0).substr(0, 23), "Thema B: eins zwei drei");
}

TEST_F(HelpViewerTest, ReferenceWrappedAcrossLinesStaysWholeForDrawingAndClicks) {
  Open(600);
  int selected = 0;
  Term.Click(kLeft + 20, kTop);  // no reference: nothing selected yet
  Run({[&] {
         // Opening the topic already selects reference 1, so the selection is cleared to prove
         // that the click sets it.
         Viewer().Selected = 0;
         Term.Click(kLeft + 2, kTop + 1);
       },
       [&] {
         selected = Viewer().Selected;
         ASSERT_EQ(Line(1).substr(0, 6), "Endung");
         ASSERT_EQ(Line(0).substr(58, 16), "Voreingestellte ");
         // The first part takes 15 letters and the blank after them, columns 58 to 73. "Endung"
         // would end past column 76 and so starts the next row.
         for (int x = 58; x < 74; ++x) EXPECT_EQ(AttrAt(x, 0), kSelected) << x;
         for (int x = 0; x < 6; ++x) EXPECT_EQ(AttrAt(x, 1), kSelected) << x;
         EXPECT_EQ(AttrAt(6, 1), kText);
         Term.Click(kLeft + 4, kTop + 1);
         Term.Click(kLeft + 4, kTop + 1);
       }});
  EXPECT_EQ(selected, 1) << "the click on the second part selects";
  EXPECT_EQ(Line(0).substr(0, 8), "Thema A:") << "the double click on the second part follows";
}

TEST_F(HelpViewerTest, PreviousTopicReturnsWithTheSelectionLeftThere) {
  Open(100);
  // A: Beta to B; B: "zwei" to C; then back twice.
  Term.InjectKeys({kbTab, kbEnter, kbTab, kbEnter});
  std::vector<std::pair<std::string, int>> seen;
  auto look = [&] {
    // Request changes the topic within the step, before Run's own flush, so the terminal would
    // still show the previous topic.
    App->FlushScreen();
    seen.emplace_back(Line(0).substr(0, 7), Viewer().Selected); };
  Run({[&] {
    look();
    Request(hcPrevTopic);
    look();
    Request(hcPrevTopic);
    look();
  }});
  // The selection belongs to the visit, not to the window: B and A come back with reference 2, the
  // one that was followed, while C, newly opened, starts at 1.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"Thema C", 1}, {"Thema B", 2}, {"Thema A", 2}}));
}

TEST_F(HelpViewerTest, EscClosesAndHelpOpenedLaterGoesBackToTheTopicAndSelection) {
  Open(300);
  // Two Tabs select the third reference of C, "tres"; the second window has to find both topic and
  // selection again after the first is destroyed.
  Term.InjectKeys({kbTab, kbTab, kbEsc});
  EXPECT_EQ(Run(), cmClose);
  Close();

  Open(400);
  uint16_t result = Run({[&] { Request(hcPrevTopic); }});
  EXPECT_EQ(result, cmCancel) << "ended by the input running out";
  EXPECT_EQ(Line(0).substr(0, 7), "Thema C");
  EXPECT_EQ(Viewer().Selected, 3);
  EXPECT_EQ(AttrAt(17, 0), kSelected) << "tres";
}

TEST_F(HelpViewerTest, ResizingAndZoomingReflowTheText) {
  Open(600);
  int wide = 0, narrow = 0, zoomed = 0;
  std::string second;
  Run({[&] {
    wide = Viewer().Limit.y;
    // A width of 34 less 4 for frame and margins leaves 30 columns. The 57 letters stay on one
    // line although they are too long, "Voreingestellte Endung und " takes 27 columns, and "mehr"
    // no longer fits and becomes the third line.
    Window->Locate(TRect(0, 2, 34, 22));
    narrow = Viewer().Limit.y;
    second = Viewer().Topic->GetLine(2);
    Window->Zoom();
    zoomed = Viewer().Size.x;
  }});
  EXPECT_EQ(wide, 2);
  EXPECT_EQ(narrow, 3) << "30 columns";
  EXPECT_EQ(second, "Voreingestellte Endung und ");
  EXPECT_EQ(zoomed, 76) << "the whole screen, less the frame and margins";
  EXPECT_EQ(Viewer().Limit.y, 2);
}

}  // namespace
