#pragma once
// The German menu bar and status line of the IDE.
#include "platform/ui/point_rect.h"

#include <cstdint>

class TMenuBar;
struct TMenu;
struct TMenuItem;
class TStatusLine;
struct TStatusDef;

TMenuBar* MakeIdeMenuBar(TRect bounds);
TStatusLine* MakeIdeStatusLine(TRect bounds);
// The help window's keys (help context 11111) in front of next.
TStatusDef* NewHelpStatusDef(TStatusDef* next);
// The built-in debugger's keys (its help contexts) in front of next.
TStatusDef* NewDebuggerStatusDefs(TStatusDef* next);
// The item of command anywhere in menu and its submenus; nullptr when none.
TMenuItem* FindMenuItem(TMenu* menu, uint16_t command);

// Labels of the Option menu's toggles.
inline constexpr char kToggleOn[] = "\xFB";  // √
inline constexpr char kToggleOff[] = " ";
inline constexpr char kExtensionOn[] = ".ASM";
inline constexpr char kExtensionOff[] = "    ";
