/*
 * Checks how the linker options become switches, a TLINK.EXE call and the extension of the program
 * to be built. The dialog writes Host->LinkOptions and Host->OutputExt from Host->LinkOptionsRec
 * even when it is cancelled; LinkCommandLine uses them, or the defaults when they are empty, and
 * adds the Develop switches and the object name. DevelopMode acts in two places, since the dialog
 * also presets its debug boxes from it. The last test compares the dialog's views with a fixed
 * list.
 */
#include "toolchain/link_options.h"

#include "build_fixture.h"
#include "platform/ui/cluster.h"
#include "platform/ui/label.h"

namespace {

using LinkOptionsTest = BuildTest;

TEST(LinkSwitches, EveryGroupInItsOrderAndTheOutputExtension) {
  struct {
    // The four values are the debug boxes, the memory choice, the library boxes and the output
    // choice, and the switches come out in that order. In the last row 0x05 sets bits 0 and 2 (/m
    // /l), 7 counts as the second memory item (/yx) and 0x12 sets bits 1 and 4 (/d /C).
    TLinkOptionsRec Rec;
    const char* Expected;
    const char* Ext;
  } rows[] = {
      {{}, " /ye /t/x", ".COM"},
      {{0x3F, 0, 0, 0}, " /m /x /l /s /v /i /ye /t/x", ".COM"},
      {{0x40, 1, 0x3F, 1}, " /o /yx /n /d /c /e /C /3 /x", ".EXE"},
      {{0x05, 7, 0x12, 0}, " /m /l /yx /d /C /t/x", ".COM"},
  };
  for (const auto& row : rows) {
    // The placeholder must be replaced in each row, for .COM as well as .EXE; an extension left
    // unset would show.
    std::string ext = "?";
    EXPECT_EQ(LinkSwitches(row.Rec, ext), row.Expected);
    EXPECT_EQ(ext, row.Ext);
  }
}

TEST_F(LinkOptionsTest, CommandLinesOfTheExampleRows) {
  Host->Tools = "/opt/tasm/";
  struct {
    bool UseDialog, Develop, Exe;
    const char* Expected;
    const char* Ext;
  } rows[] = {
      {false, true, false, " /t/x /m/x/l/s/v/i HELLO.OBJ,,,,,;", ".COM"},
      {false, false, false, " /t/x HELLO.OBJ,,,,,;", ".COM"},
      {true, true, false, " /m /x /l /s /v /i /ye /t/x /m/x/l/s/v/i HELLO.OBJ,,,,,;", ".COM"},
      {true, false, false, " /ye /t/x HELLO.OBJ,,,,,;", ".COM"},
      {true, false, true, " /ye /x HELLO.OBJ,,,,,;", ".EXE"},
  };
  for (const auto& row : rows) {
    // Emptied along with OutputExt so that a row without the dialog starts from the defaults and
    // inherits nothing from the row before.
    Host->LinkOptions.clear();
    Host->OutputExt.clear();
    Host->LinkOptionsRec = {};
    Host->LinkOptionsRec.Output = row.Exe ? 1 : 0;
    Host->DevelopMode = row.Develop;
    if (row.UseDialog) WithInput([&] { EditLinkOptions(*Host); }, [&] { Term.InjectKey(kbEnter); });
    TToolCommand first = LinkCommandLine(*Host, "HELLO.OBJ");
    EXPECT_EQ(first.Program, "/opt/tasm/TLINK.EXE");
    // With the dialog used and Develop on, the debug switches appear twice: singly from the ticked
    // boxes and joined as /m/x/l/s/v/i from LinkCommandLine.
    EXPECT_EQ(first.Arguments, row.Expected) << row.UseDialog << row.Develop << row.Exe;
    EXPECT_EQ(Host->OutputExt, row.Ext);
    std::string stored = Host->LinkOptions;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(LinkCommandLine(*Host, "HELLO.OBJ"), first);
    EXPECT_EQ(Host->LinkOptions, stored);
  }
}

TEST_F(LinkOptionsTest, CancelKeepsTheRememberedOutputAndPresetsTheDebugBoxes) {
  // EXE chosen once (Alt+O focuses the output group, Down picks EXE) ...
  WithInput([&] { EditLinkOptions(*Host); }, [&] { Term.InjectKeys({kbAltO, kbDown, kbEnter}); });
  EXPECT_EQ(Host->OutputExt, ".EXE");
  // ... and the overlay switch ticked: Alt+D, Up to the last box, Space.
  WithInput([&] { EditLinkOptions(*Host); }, [&] {
    Term.InjectKeys({kbAltD, kbUp});
    Term.InjectText(" ");
    Term.InjectKey(kbEnter);
  });
  // Six of the switches come from the Develop preset and /o from the box just ticked; /x without
  // /t is the output chosen in the first opening.
  EXPECT_EQ(Host->LinkOptions, " /m /x /l /s /v /i /o /ye /x");
  for (bool develop : {true, false}) {
    Host->DevelopMode = develop;
    // Emptied so that the .EXE checked below can only come from the cancelled dialog.
    Host->OutputExt.clear();
    WithInput([&] { EditLinkOptions(*Host); },
              [&] {
                std::string screen = Term.TextUtf8();
                // The overlay box was ticked and accepted above, yet the preset replaces the whole
                // debug group, so it must be clear again.
                EXPECT_NE(screen.find("[ ] Overlay switch"), std::string::npos) << screen;
                // Map file and Initialize are the first and the last of the six boxes that Develop
                // presets.
                EXPECT_NE(screen.find(develop ? "[X] Map file" : "[ ] Map file"), std::string::npos);
                EXPECT_NE(screen.find(develop ? "[X] Initialize" : "[ ] Initialize"), std::string::npos);
                Term.InjectKey(kbEsc);
              });
    EXPECT_EQ(Host->LinkOptions, develop ? " /m /x /l /s /v /i /ye /x" : " /ye /x");
    EXPECT_EQ(Host->OutputExt, ".EXE");
  }
}

TEST(LinkOptionsDialog, LayoutItemsAndLabelsInInsertionOrder) {
  TDialog* d = MakeLinkOptionsDialog();
  EXPECT_EQ(d->Size, (TPoint{75, 22}));
  EXPECT_EQ(d->Options & ofCentered, ofCentered);
  EXPECT_EQ(d->Title, "Linker Optionen");
  EXPECT_EQ(d->DataSize(), sizeof(TLinkOptionsRec));
  std::vector<std::pair<TRect, std::vector<std::string>>> seen;
  for (TView* p = d->Last; p; p = p->Prev()) {
    if (auto* c = dynamic_cast<TCluster*>(p)) {
      seen.push_back({p->GetBounds(), c->Strings});
      // The size is read after the push and counts labels too, so entries three and seven, memory
      // and output, must be radio buttons and the other clusters must not.
      EXPECT_EQ(dynamic_cast<TRadioButtons*>(p) != nullptr, seen.size() == 3 || seen.size() == 7);
    } else if (auto* l = dynamic_cast<TLabel*>(p)) {
      EXPECT_EQ(l->Link, p->Next) << l->Text;
      seen.push_back({p->GetBounds(), {l->Text}});
    } else if (auto* b = dynamic_cast<TButton*>(p)) {
      seen.push_back({p->GetBounds(), {b->Title, std::to_string(b->Command), b->AmDefault ? "default" : ""}});
    }
  }
  std::vector<std::pair<TRect, std::vector<std::string>>> expected = {
      {TRect(3, 3, 33, 10),
       {"Map file with publics    (/m)", "No map file              (/x)", "Include line numbers     (/l)",
        "Detailed map od segs     (/s)", "Full debug information   (/v)", "Initialize all segments  (/i)",
        "Overlay switch           (/o)"}},
      {TRect(2, 2, 30, 3), {"~D~ebug Information"}},
      {TRect(3, 12, 33, 14), {"Expanded memory   (/ye)", "Extended memory   (/yx)"}},
      {TRect(2, 11, 22, 12), {"~M~emory swapping"}},
      {TRect(33, 3, 72, 10),
       {"No default libraries        (/n)", "Warn if duplicate symbols   (/d)", "Case significant in symbols (/c)",
        "Ignore extended dictionary  (/e)", "Case sensitive exports      (/C)", "Enable 32-bit processing    (/3)"}},
      {TRect(32, 2, 50, 3), {"~L~ibraries"}},
      {TRect(33, 12, 72, 14), {"COM for DOS                 (/Tdc)", "EXE for DOS                 (/Tdx)"}},
      {TRect(32, 11, 50, 12), {"~O~utput"}},
      {TRect(4, 19, 14, 21), {"O~k~", "10", "default"}},
      {TRect(16, 19, 26, 21), {"ABBRUCH", "11", ""}},
  };
  EXPECT_EQ(seen, expected);
  TView::Destroy(d);
}

}  // namespace
