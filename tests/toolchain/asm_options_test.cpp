/*
 * Pins down how the assembler options become a command line: first the switch string for a record,
 * then the full TASM.EXE call, then the dialog that edits the record. Closing the dialog, even by
 * cancelling, turns Host->AsmOptionsRec into the string Host->AsmOptions; AsmCommandLine builds on
 * that string and adds the Develop switch and the source name. An empty AsmOptions is filled with
 * the default by the first AsmCommandLine call, so whether the dialog was opened before decides
 * which switches are used. The last test reads the dialog's views directly, without the
 * application fixture.
 */
#include "toolchain/asm_options.h"

#include "build_fixture.h"
#include "platform/ui/cluster.h"
#include "platform/ui/label.h"

namespace {

using AsmOptionsTest = BuildTest;

// What the switches of a record read as, piece by piece.
TEST(AsmSwitches, EveryGroupInItsOrder) {
  struct {
    // The values stand in the order of the dialog's nine groups. The seventh and ninth are bit
    // masks: 2 in the seventh gives only /z, 2 in the ninth only /q. In 0xF8 the low three bits
    // are clear and in 0xFC the low two, so neither adds a switch.
    TAsmOptionsRec Rec;
    const char* Expected;
  } rows[] = {
      {{}, " /t /a /zi /w0 /e /l /os"},
      {{0, 2, 0, 0, 0, 0, 0, 0, 0}, " /t /a /zn /w0 /e /l /os"},
      // The last item of every group, every box ticked: the longest string.
      {{1, 2, 1, 2, 1, 1, 7, 3, 3}, " /t /s /zn /c /w2 /r /la /n /z /x /oi /p /q"},
      {{0, 1, 0, 1, 0, 0, 2, 1, 2}, " /t /a /zd /w1 /e /l /z /o /q"},
      // Values beyond a group: the two-item groups take their second piece,
      // the others add nothing; a cross-reference word other than 1 none.
      {{7, 9, 3, 5, 4, 4, 0xF8, 9, 0xFC}, " /t /s /r /la"},
  };
  for (const auto& row : rows) EXPECT_EQ(AsmSwitches(row.Rec), row.Expected);
  // Nine pieces of three characters and four of four, each with its leading blank: 27 + 16 = 43.
  EXPECT_EQ(AsmSwitches({1, 2, 1, 2, 1, 1, 7, 3, 3}).size(), 43u);
}

TEST_F(AsmOptionsTest, CommandLinesOfTheExampleRows) {
  Host->Tools = "/opt/tasm/";
  Host->SourceFile = "HELLO.ASM";
  struct {
    bool UseDialog, Develop;
    const char* Expected;
  } rows[] = {
      {false, true, " /a /w0 /e /l /os /zi /tHELLO.ASM,,,;"},
      {false, false, " /a /w0 /e /l /os /tHELLO.ASM,,,;"},
      {true, true, " /t /a /zi /w0 /e /l /os /zi /tHELLO.ASM,,,;"},
      {true, false, " /t /a /zn /w0 /e /l /os /tHELLO.ASM,,,;"},
  };
  for (const auto& row : rows) {
    Host->AsmOptions.clear();
    Host->AsmOptionsRec = {};
    Host->DevelopMode = row.Develop;
    // Enter accepts the presets, which follow DevelopMode: /zi when it is on, /zn when it is off.
    // In the third row /zi therefore comes twice, once from the dialog and once from
    // AsmCommandLine.
    if (row.UseDialog) WithInput([&] { EditAsmOptions(*Host); }, [&] { Term.InjectKey(kbEnter); });
    TToolCommand first = AsmCommandLine(*Host);
    EXPECT_EQ(first.Program, "/opt/tasm/TASM.EXE");
    EXPECT_EQ(first.Arguments, row.Expected) << row.UseDialog << row.Develop;
    // The Develop switch belongs to the one command line, never to AsmOptions.
    std::string stored = Host->AsmOptions;
    // Ten more calls must give the same command; a switch appended to the stored string would pile
    // up here.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(AsmCommandLine(*Host), first);
    EXPECT_EQ(Host->AsmOptions, stored);
  }
}

TEST_F(AsmOptionsTest, DefaultIsStoredByTheFirstAssemblyAndTheDialogReplacesIt) {
  // A name like this has to come out in quotes, with the ,,,; outside them.
  Host->SourceFile = "a b;$(x).ASM";
  // Called only for its side effect: AsmOptions is still empty, so the default gets stored.
  AsmCommandLine(*Host);
  EXPECT_EQ(Host->AsmOptions, kDefaultAsmOptions);
  // Develop turned off drops the extra switch; the dialog's " /zi" stays in
  // AsmOptions until the dialog is closed again.
  WithInput([&] { EditAsmOptions(*Host); }, [&] { Term.InjectKey(kbEnter); });
  Host->DevelopMode = false;
  EXPECT_EQ(AsmCommandLine(*Host).Arguments, " /t /a /zi /w0 /e /l /os /t\"a b;$(x).ASM\",,,;");
  // Develop is off by now, so the dialog presets None and /zi gives way to /zn.
  WithInput([&] { EditAsmOptions(*Host); }, [&] { Term.InjectKey(kbEnter); });
  EXPECT_EQ(Host->AsmOptions, " /t /a /zn /w0 /e /l /os");
}

TEST_F(AsmOptionsTest, CancelStillRewritesFromTheRememberedChoicesWithTheDebugPreset) {
  // CodeGen = 2 is the remembered choice that must survive as /op, while DebugInfo = 1 (/zd) must
  // give way to the preset, which is 0 (/zi) with Develop on.
  Host->AsmOptionsRec.CodeGen = 2;
  Host->AsmOptionsRec.DebugInfo = 1;
  for (TKeyCode end : {kbEsc, kbAltA}) {
    // A marker that no dialog would produce, so the check below shows that leaving by Esc or Alt+A
    // still writes the string.
    Host->AsmOptions = "unchanged?";
    WithInput([&] { EditAsmOptions(*Host); }, [&] { Term.InjectKey(end); });
    EXPECT_EQ(Host->AsmOptions, " /t /a /zi /w0 /e /l /op");
    EXPECT_EQ(Host->AsmOptionsRec.DebugInfo, 0);
  }
}

TEST_F(AsmOptionsTest, ChosenDebugLevelIsNotCarriedToTheNextOpening) {
  // Alt+D focuses the debug group; Down picks "Line Numbers".
  WithInput([&] { EditAsmOptions(*Host); }, [&] { Term.InjectKeys({kbAltD, kbDown, kbEnter}); });
  EXPECT_EQ(Host->AsmOptions, " /t /a /zd /w0 /e /l /os");
  for (bool develop : {true, false}) {
    Host->DevelopMode = develop;
    WithInput([&] { EditAsmOptions(*Host); },
              [&] {
                std::string screen = Term.TextUtf8();
                // The warning group's "None  0" is selected as well, so a bare "(•) None" would
                // match it; the padding and /zn tie the match to the debug group.
                const char* on = develop ? "(•) Full" : "(•) None            (/zn)";
                EXPECT_NE(screen.find(on), std::string::npos) << screen;
                EXPECT_EQ(screen.find("(•) Line Numbers"), std::string::npos);
                // The callback runs once for each opening, so it has to queue the key that closes
                // the dialog itself.
                Term.InjectKey(kbEsc);
              });
  }
}

TEST(AsmOptionsDialog, LayoutItemsAndLabelsInInsertionOrder) {
  TDialog* d = MakeAsmOptionsDialog();
  EXPECT_EQ(d->Size, (TPoint{75, 22}));
  EXPECT_EQ(d->Options & ofCentered, ofCentered);
  EXPECT_EQ(d->Title, "Assembler Optionen");
  // The controls together must hold exactly as many bytes as the record, or copying between them
  // would miss or overrun fields.
  EXPECT_EQ(d->DataSize(), sizeof(TAsmOptionsRec));
  struct TSeen {
    std::string Kind;
    TRect Bounds;
    std::vector<std::string> Texts;
    bool operator==(const TSeen&) const = default;
  };
  std::vector<TSeen> seen;
  // Going from Last through Prev visits the views in the order they were inserted. The nine
  // clusters met this way follow the order of the record's values in the first test.
  for (TView* p = d->Last; p; p = p->Prev()) {
    if (auto* r = dynamic_cast<TRadioButtons*>(p)) {
      seen.push_back({"radio", p->GetBounds(), r->Strings});
    } else if (auto* c = dynamic_cast<TCheckBoxes*>(p)) {
      seen.push_back({"check", p->GetBounds(), c->Strings});
    } else if (auto* l = dynamic_cast<TLabel*>(p)) {
      // A label must be linked to the view inserted right before it, which in this direction is
      // p->Next.
      EXPECT_EQ(l->Link, p->Next) << l->Text;
      seen.push_back({"label", p->GetBounds(), {l->Text}});
    } else if (auto* b = dynamic_cast<TButton*>(p)) {
      seen.push_back({b->AmDefault ? "default" : "button", p->GetBounds(), {b->Title, std::to_string(b->Command)}});
    }
  }
  std::vector<TSeen> expected = {
      {"radio", TRect(3, 3, 30, 5), {"Alphabetic      (/a)", "Source Code     (/s)"}},
      {"label", TRect(2, 2, 20, 3), {"Segment ~O~rdering"}},
      {"radio", TRect(3, 7, 30, 10), {"Full            (/zi)", "Line Numbers    (/zd)", "None            (/zn)"}},
      {"label", TRect(2, 6, 22, 7), {"~D~ebug Information"}},
      {"check", TRect(3, 11, 30, 12), {"~C~ross Reference (/c)"}},
      {"radio", TRect(3, 14, 30, 17), {"None  0         (/w0)", "Level 1         (/w1)", "Level 2         (/w2)"}},
      {"label", TRect(2, 13, 22, 14), {"~W~arning Level"}},
      {"radio", TRect(33, 3, 72, 5), {"Emulated                   (/e)", "Real                       (/r)"}},
      {"label", TRect(32, 2, 50, 3), {"~F~loating Point"}},
      {"radio", TRect(33, 7, 72, 9), {"Normal                     (/l)", "Expanded                   (/la)"}},
      {"label", TRect(32, 6, 50, 7), {"~L~isting"}},
      {"check",
       TRect(33, 9, 72, 12),
       {"No Symbol ~t~ables           (/n)", "Source line ~w~ith error     (/z)", "~I~nclude false conditionals (/x)"}},
      {"radio",
       TRect(33, 14, 72, 18),
       {"Standard                   (/os)", "Standard with overlays     (/o)", "Phar Lap                   (/op)",
        "IBM                        (/oi)"}},
      {"label", TRect(32, 13, 52, 14), {"Code ~G~eneration"}},
      {"check", TRect(33, 19, 72, 21), {"Check for CS o~v~errides     (/p)", "Suppress OBJ ~r~ecords       (/q)"}},
      {"default", TRect(4, 19, 14, 21), {"O~k~", "10"}},
      {"button", TRect(16, 19, 26, 21), {"ABBRUCH", "11"}},
  };
  EXPECT_EQ(seen, expected);
  // The dialog was never inserted into a group, so it has to be destroyed by hand.
  TView::Destroy(d);
}

}  // namespace
