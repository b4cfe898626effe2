/*
 * Runs the application on the memory terminal and compares its menu bar, status line and opened
 * menus with the expected text and palette entries. Each test starts the application, queues keys
 * and hands RunWith a list of steps that run in order while the application is live. A step reads
 * the screen into local variables and queues the keys for the next state, so those values can be
 * checked after RunWith has returned.
 */
#include "app/ide_menus.h"

#include <algorithm>

#include "app/ide_commands.h"
#include "editor/editor_commands.h"
#include "ide_app_fixture.h"
#include "platform/ui/palette.h"

namespace {

using IdeMenusTest = IdeAppTest;

// For a string of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
// is erased.
std::string Trim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The lines of the open menu box below the menu bar, frame removed.
std::vector<std::string> BoxItems(const TMemoryTerminal& t, int left) {
  std::vector<std::string> items;
  // Row 0 is the menu bar and row 1 the box's top frame, so items start in row 2; the last row
  // belongs to the status line.
  for (int y = 2; y < t.Height() - 1; ++y) {
    std::string row = t.RowUtf8(y);
    // Column positions are cells; walk the UTF-8 row cell by cell.
    std::vector<std::string> cells;
    for (size_t i = 0; i < row.size();) {
      // UTF-8 continuation bytes have 10 as their top bits, so n grows to the length of one
      // character: ü gives 2, ─ gives 3, and either fills one cell.
      size_t n = 1;
      while (i + n < row.size() && (static_cast<unsigned char>(row[i + n]) & 0xC0) == 0x80) ++n;
      cells.push_back(row.substr(i, n));
      i += n;
    }
    if (cells[left] == "└") break;
    std::string inner;
    for (int x = left + 1; x < static_cast<int>(cells.size()) && cells[x] != "│" && cells[x] != "┤"; ++x)
      inner += cells[x];
    // Drops the blank between frame and text. A row without text is cut at 0 instead, because
    // substr(1) throws on an empty string. A separator loses one byte of its first ─, and the test
    // knows it by the ── that follows.
    items.push_back(Trim(inner.substr(inner.find_first_not_of(' ') == std::string::npos ? 0 : 1)));
  }
  return items;
}

TEST_F(IdeMenusTest, MenuBarAndStatusLineAsDrawn) {
  Start();
  RunWith({});
  EXPECT_EQ(Trim(Term.RowUtf8(0)),
            "  ≡  Datei  Edit  Suchen  Make  Option  Fenster  Weitere Optionen       1:45 pm");
  EXPECT_EQ(Term.Find("1:45 pm").X, 72) << "clock in the eight cells before the last column";
  EXPECT_EQ(Trim(Term.RowUtf8(24)), " F1 Hilfe  Alt+X Exit  F2 Speichern  F3 Öffnen  Alt-F9 Make  F10 Menü");

  const TPalette& pal = App->GetPalette();
  // Two blanks, ≡ and two more blanks put the D of Datei in cell 5.
  EXPECT_EQ(Term.Attr(5, 0), pal.Entry(4)) << "hot letter of Datei";
  EXPECT_EQ(Term.Attr(6, 0), pal.Entry(2)) << "rest of Datei";
  EXPECT_EQ(Term.Attr(1, 24), pal.Entry(4)) << "key name F1";
  EXPECT_EQ(Term.Attr(4, 24), pal.Entry(2)) << "its text";
  EXPECT_EQ(Term.Attr(72, 0), pal.Entry(2)) << "clock";
  EXPECT_EQ(pal.Size(), 149);
}

TEST_F(IdeMenusTest, EverySubmenuOpensWithItsAltKeyShowingItsItems) {
  struct {
    TKeyCode Key;
    const char* Title;
    std::vector<std::string> Items;
  } const menus[] = {
      {kbAltSpace, "≡", {"Dezimal Rechner", "Hex Rechner", "──", "Programmier - Rechner", "ASCII Tabelle", "──", "Über"}},
      {kbAltD, "Datei", {"Neu", "Oeffen    F3", "Speichern    F2", "Speichern als...", "──", "Drucken", "──",
                         "Verzeichnis wechseln", "DOS Shell", "Exit    Alt+X"}},
      {kbAltE, "Edit", {"Rückgängig", "──", "Ausschneiden    Shift-ENTF", "Kopieren    STRG-EINFG",
                        "Einfügen    Shift-EINFG", "Löschen    STRG-ENTF", "──", "Zeige Zwischenablage"}},
      {kbAltS, "Suchen", {"Finde", "Ersetze", "Suche wiederholen", "──", "Gehe nach", "Letzter Fehler"}},
      {kbAltM, "Make", {"Assemblieren    F9", "Linken    Alt+F9"}},
      {kbAltO, "Option", {"Develop    √", "BAK Datei erstellen    √", "Syntaxfarben    √", "Assembler", "Linker",
                          "Voreingestellte Endung    .ASM", "──", "Verzeichnisse", "──",
                          "Turbo Debugger starten", "──", "Programm starten", "Benutzerbildschirm    Alt+F5",
                          "Im Fenster ausführen    Ctrl+F9", "Eingebauter Debugger    F7"}},
      {kbAltF, "Fenster", {"Fenster nebeneinander", "Verschieben/Größe ändern", "Fenster vergrößern    F5",
                           "Fenster anordnen", "Nächste Fenster    F6", "Letzte Fenster    Shift+F6",
                           "Fenster schließen    Alt+F3", "Alle Fenster schließen"}},
      {kbAltW, "Weitere Optionen", {"Hilfe- Obcodes    Shift-F1"}},
  };
  Start();
  for (const auto& m : menus) {
    SCOPED_TRACE(m.Title);
    std::vector<std::string> shown;
    int left = 0;
    Term.InjectKey(m.Key);
    RunWith({[&] {
      auto at = Term.Find(m.Title);
      left = at.X - 1;
      shown = BoxItems(Term, left);
      Term.InjectKey(kbEsc);
      Term.InjectKey(kbEsc);
    }});
    // Separators are lines of ─; items have their key label at the right.
    std::vector<std::string> normalised;
    for (std::string s : shown) {
      if (s.find("──") != std::string::npos) s = "──";
      // The gap before a key label varies with the width of the box, so it is brought to four
      // blanks, as in the table. Single blanks, as in "DOS Shell", stay.
      size_t gap = s.find("  ");
      if (gap != std::string::npos && s != "──") {
        size_t label = s.find_first_not_of(' ', gap);
        s = s.substr(0, gap) + "    " + s.substr(label);
      }
      normalised.push_back(s);
    }
    EXPECT_EQ(normalised, m.Items);
  }
}

TEST_F(IdeMenusTest, WindowItemsAreGreyedWithoutWindows) {
  Start();
  Term.InjectKey(kbAltF3);  // closes the first window; the clipboard's stays hidden
  uint8_t cascade = 0, print = 0;
  // Reads the second letter, since a hot letter at the start would have a palette entry of its
  // own.
  auto attrOf = [&](const char* text) {
    auto at = Term.Find(text);
    return Term.Attr(at.X + 1, at.Y);
  };
  // The idle processing has run once before the menu opens.
  RunWith({[&] { Term.InjectKey(kbAltF); }, [&] {
    cascade = attrOf("Fenster anordnen");
    Term.InjectKeys({kbEsc, kbAltD});
  }, [&] {
    print = attrOf("Drucken");
    Term.InjectKey(kbEsc);
  }});
  const TPalette& pal = App->GetPalette();
  EXPECT_EQ(cascade, pal.Entry(3)) << "disabled item";
  EXPECT_EQ(print, pal.Entry(2)) << "enabled item";
}

TEST_F(IdeMenusTest, StatusKeysComeBeforeMenuKeys) {
  Start();
  // Each build key shows its box and, without the tools, the error box;
  // each help key opens a box (no help file): one key at a time.
  auto key = [&](TKeyCode k) { return [&, k] { Term.InjectKey(k); }; };
  int helpBoxes = 0;
  // Makes a step that counts the help box if it is on the screen, closes it with Enter and presses
  // the next key. next is captured by value because the parameter is gone when the step runs.
  auto helpBox = [&](TKeyCode next) {
    return [&, next] {
      helpBoxes += Term.Find("Hilfe-Datei nicht gefunden.").X >= 0;
      Term.InjectKeys({kbEnter, next});
    };
  };
  Term.InjectKey(kbAltF9);
  RunWith({key(kbEsc), key(kbEsc), key(kbF9), key(kbEsc), key(kbEsc), key(kbF1), helpBox(kbShiftF1),
           helpBox(kbNoKey)});
  auto& c = App->Commands;
  auto has = [&](uint16_t cmd) { return std::find(c.begin(), c.end(), cmd) != c.end(); };
  EXPECT_TRUE(has(cmMake));
  // The Make menu shows Alt+F9 beside Linken, so cmMake without cmLink proves that the status line
  // took the key first.
  EXPECT_FALSE(has(cmLink)) << "Alt+F9 is the status line's Make";
  EXPECT_TRUE(has(cmAssemble));
  EXPECT_EQ(helpBoxes, 2) << "F1 from the status line, Shift+F1 from the menu";
}

}  // namespace
