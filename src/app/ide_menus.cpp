/*
 * Builds the IDE's menu bar and status line as linked lists. Builders take the element that
 * follows them as their last argument, so the nested calls are evaluated from the inside out while
 * the source reads in screen order. Menu entries carry command numbers, and FindMenuItem leads
 * from such a number back to the item in a finished menu. Status definitions are chained by ranges
 * of help contexts, the narrow ones ahead of the one that covers everything.
 */
#include "app/ide_menus.h"

#include "app/ide_commands.h"
#include "debugger/debugger_commands.h"
#include "debugger/program_screen.h"
#include "editor/editor_commands.h"
#include "platform/term/cp437.h"
#include "platform/ui/commands.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/status_line.h"

namespace {

// Menu texts are written here in UTF-8 and kept in code page 437; key
// labels are plain ASCII or already code page 437.
TMenuItem* Item(const char* name, uint16_t command, TMenuItem* next = nullptr) {
  // This form brings no shortcut: the empty label and kbNoKey belong together.
  return NewItem(ToCp437(name), "", kbNoKey, command, hcNoContext, next);
}

// The label is mere text and the key code is what acts, so a change to one needs the other
// checked. Entries may have one alone: undo has kbAltBack but an empty label, and the toggles use
// the label as their state mark. The label bypasses ToCp437 because kToggleOn is the single byte
// 0xFB, which is not valid UTF-8.
TMenuItem* Item(const char* name, const char* keyLabel, TKeyCode key, uint16_t command,
                uint16_t helpCtx, TMenuItem* next = nullptr) {
  return NewItem(ToCp437(name), keyLabel, key, command, helpCtx, next);
}

// Two different chains meet here: items is the first entry inside the submenu, next is the
// neighbour of the submenu itself.
TMenuItem* Sub(const char* name, TMenuItem* items, TMenuItem* next) {
  return NewSubMenu(ToCp437(name), hcNoContext, NewMenu(items), next);
}

// The innermost item leaves next at its default nullptr and so ends the list. An entry added in
// the middle needs one more closing parenthesis behind that last item.
TMenuItem* SystemMenu(TMenuItem* next) {
  return Sub("~≡~",
      Item("~D~ezimal Rechner", cmCalculator,
      Item("~H~ex Rechner", cmHexCalc,
      NewLine(
      Item("~P~rogrammier - Rechner", cmProgCalc,
      Item("~A~SCII Tabelle", cmAsciiTable,
      NewLine(
      Item("Ü~b~er", cmInfo))))))),
      next);
}

TMenuItem* FileMenu(TMenuItem* next) {
  return Sub("~D~atei",
      Item("~N~eu", cmNew,
      Item("~O~effen", "F3", kbF3, cmOpen, hcNoContext,
      Item("~S~peichern", "F2", kbF2, cmSave, hcNoContext,
      Item("Speichern ~a~ls...", cmSaveAs,
      NewLine(
      Item("~D~rucken", cmPrint,
      NewLine(
      Item("~V~erzeichnis wechseln", cmChangeDir,
      Item("~D~OS Shell", cmShell,
      Item("E~x~it", "Alt+X", kbAltX, cmQuit, hcNoContext)))))))))),
      next);
}

TMenuItem* EditMenu(TMenuItem* next) {
  return Sub("~E~dit",
      Item("~R~ückgängig", "", kbAltBack, cmUndo, 0xFF10,
      NewLine(
      Item("~A~usschneiden", "Shift-ENTF", kbShiftDel, cmCut, 0xFF11,
      Item("~K~opieren", "STRG-EINFG", kbCtrlIns, cmCopy, 0xFF12,
      Item("~E~infügen", "Shift-EINFG", kbShiftIns, cmPaste, 0xFF13,
      Item("~L~öschen", "STRG-ENTF", kbCtrlDel, cmClear, 0xFF14,
      NewLine(
      Item("~Z~eige Zwischenablage", cmShowClipboard)))))))),
      next);
}

TMenuItem* SearchMenu(TMenuItem* next) {
  return Sub("~S~uchen",
      Item("~F~inde", cmFind,
      Item("~E~rsetze", cmReplace,
      Item("Suche ~w~iederholen", cmSearchAgain,
      NewLine(
      Item("~G~ehe nach", cmGotoPosition,
      Item("~L~etzter Fehler", cmLastError)))))),
      next);
}

TMenuItem* MakeMenu(TMenuItem* next) {
  return Sub("~M~ake",
      Item("~A~ssemblieren", "F9", kbF9, cmAssemble, hcNoContext,
      Item("~L~inken", "Alt+F9", kbAltF9, cmLink, hcNoContext)),
      next);
}

// The toggles are built with their "on" labels, so a setting that starts switched off needs its
// label changed after the menu exists. The "off" labels are as long as the "on" ones, one
// character or four, which keeps the label column's width when they are swapped.
TMenuItem* OptionMenu(TMenuItem* next) {
  return Sub("~O~ption",
      Item("~D~evelop", kToggleOn, kbNoKey, cmToggleDevelop, hcNoContext,
      Item("~B~AK Datei erstellen", kToggleOn, kbNoKey, cmToggleBackup, hcNoContext,
      Item("~S~yntaxfarben", kToggleOn, kbNoKey, cmToggleSyntax, hcNoContext,
      Item("~A~ssembler", cmAsmOptions,
      Item("Lin~k~er", cmLinkOptions,
      Item("Voreingestellte Endung", kExtensionOn, kbNoKey, cmToggleExtension, hcNoContext,
      NewLine(
      Item("~V~erzeichnisse", cmDirectories,
      NewLine(
      Item("~T~urbo Debugger starten", cmDebugger,
      NewLine(
      Item("~P~rogramm starten", cmRunProgram,
      Item("Ben~u~tzerbildschirm", "Alt+F5", kbAltF5, cmUserScreen, hcUserScreen,
      Item("Im ~F~enster ausführen", "Ctrl+F9", kbCtrlF9, cmRunInWindow, hcRunInWindow,
      Item("~E~ingebauter Debugger", "F7", kbNoKey, cmBuiltinDebugger, hcDebugger))))))))))))))),
      next);
}

// The entries come from the platform's standard list, so their commands and keys are not chosen
// here.
TMenuItem* WindowMenu(TMenuItem* next) {
  return NewSubMenu(ToCp437("~F~enster"), hcNoContext, NewMenu(StdWindowMenuItems()), next);
}

// The last menu of the bar: it takes no next and ends the chain.
TMenuItem* MoreMenu() {
  return Sub("~W~eitere Optionen",
      Item("Hilfe- Obcodes", "Shift-F1", kbShiftF1, cmOpcodeHelp, hcNoContext),
      nullptr);
}

// With an empty text the key still acts but shows nothing on the line.
TStatusItem* Key(const char* text, TKeyCode key, uint16_t command, TStatusItem* next) {
  return NewStatusKey(ToCp437(text), key, command, next);
}

// The debugger's keys, the normal ones without their texts, then more.
TStatusItem* DebuggerKeys(TStatusItem* more) {
  // One text can stand for two keys: "~F7~/~F8~ Schritt" belongs to the F7 entry, and F8 follows
  // with an empty text. The tail in more becomes part of this chain, so callers build a new one
  // for each call rather than share it between definitions.
  return Key("~F7~/~F8~ Schritt", kbF7, cmDebugStepInto,
      Key("", kbF8, cmDebugStepOver,
      Key("~F4~ Cursor", kbF4, cmDebugRunToCursor,
      Key("~^F8~ Halt", kbCtrlF8, cmDebugToggleBreakpoint,
      Key("~^F9~ Lauf", kbCtrlF9, cmDebugRun,
      Key("~Shift+F7~ zurück", kbShiftF7, cmDebugStepBack,
      Key("~^F2~/~Esc~ Ende", kbCtrlF2, cmDebugEnd,
      Key("", kbEsc, cmDebugEnd,
      Key("", kbCtrlBackslash, cmDebugBreak,
      Key("~Alt+F5~ Bild", kbAltF5, cmUserScreen,
      Key("", kbF2, cmSave,
      Key("", kbF3, cmOpen,
      Key("", kbAltX, cmQuit,
      Key("", kbAltF9, cmMake,
      Key("", kbF10, cmMenu,
      Key("", kbShiftF1, cmOpcodeHelp, more))))))))))))))));
}

}  // namespace

// Searches depth first in display order and returns the first match, so a command used twice
// yields its earlier entry. The result points into the menu and is no copy.
TMenuItem* FindMenuItem(TMenu* menu, uint16_t command) {
  for (TMenuItem* item = menu ? menu->Items : nullptr; item; item = item->Next) {
    // The IsLine test keeps a separator from being returned, whatever its Command field holds.
    if (item->Command == command && !item->IsLine()) return item;
    // A submenu without a match must not end the search; the loop goes on to the next neighbour.
    if (TMenuItem* found = item->SubMenu ? FindMenuItem(item->SubMenu, command) : nullptr) return found;
  }
  return nullptr;
}

TMenuBar* MakeIdeMenuBar(TRect r) {
  // Just the top row of r is used: 0 to 25 becomes 0 to 1.
  r.b.y = r.a.y + 1;
  return new TMenuBar(r, NewMenu(
      SystemMenu(FileMenu(EditMenu(SearchMenu(MakeMenu(OptionMenu(WindowMenu(MoreMenu())))))))));
}

TStatusDef* NewHelpStatusDef(TStatusDef* next) {
  return NewStatusDef(hcHelpWindow, hcHelpWindow,
      Key("~F1~ Hilfe zur Hilfe", kbF1, cmHelpOnHelp,
      Key("~Alt+B~ Zurück", kbAltB, cmHelpBack,
      Key("~Alt+C~ Inhalt", kbAltC, cmHelpIndex,
      Key("~F5~ Größer", kbF5, cmZoom,
      Key("~Esc~ Schließe Hilfe", kbEsc, cmClose,
      Key("", kbCtrlF1, cmWordHelp,
      StdStatusKeys())))))),
      next);
}

// The Code window's single context stands before the debugger's range, so it is met first even if
// the range includes it.
TStatusDef* NewDebuggerStatusDefs(TStatusDef* next) {
  // F1 in the Code window is the help of its instruction; elsewhere that
  // of the window.
  return NewStatusDef(hcDebugCode, hcDebugCode,
      DebuggerKeys(Key("", kbF1, cmInstructionHelp, Key("", kbCtrlF1, cmInstructionHelp, nullptr))),
      NewStatusDef(hcDebuggerFirst, hcDebuggerLast,
          DebuggerKeys(Key("", kbF1, cmDebugHelp, Key("", kbCtrlF1, cmWordHelp, nullptr))), next));
}

TStatusLine* MakeIdeStatusLine(TRect r) {
  // The bottom row of r: with r.b.y 25 the line starts at 24.
  r.a.y = r.b.y - 1;
  // This range takes in every 16-bit help context, so it has to stay last in the chain; ahead of
  // the others it would hide them.
  TStatusDef* main = NewStatusDef(0, 0xFFFF,
      Key("~F1~ Hilfe", kbF1, cmHelpContents,
      Key("~Alt+X~ Exit", kbAltX, cmQuit,
      Key("~F2~ Speichern", kbF2, cmSave,
      Key("~F3~ Öffnen", kbF3, cmOpen,
      Key("~Alt-F9~ Make", kbAltF9, cmMake,
      Key("~F10~ Menü", kbF10, cmMenu,
      // Shown in the menu, and taken here too, so that it works inside a
      // dialog as F1 does.
      Key("", kbShiftF1, cmOpcodeHelp,
      Key("", kbCtrlF1, cmWordHelp,
      Key("", kbAltF8, cmNextMessage,
      Key("", kbAltF7, cmPrevMessage, nullptr)))))))))),
      nullptr);
  // The program screen takes every key itself: its definition has none.
  return new TStatusLine(
      r, NewHelpStatusDef(NewStatusDef(hcProgramScreen, hcProgramScreen, nullptr, NewDebuggerStatusDefs(main))));
}
