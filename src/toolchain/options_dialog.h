#pragma once
// What the assembler and linker option dialogs share: the frame of the
// dialog, the labelled groups, the two buttons, and the translation of a
// group's word into switch pieces.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ui/point_rect.h"

class TDialog;
class TView;

// A 75 x 22 dialog centred on the desktop.
TDialog* NewOptionsDialog(std::string_view title);
// Inserts control and then its label.
void InsertLabelled(TDialog* d, TView* control, const TRect& labelBounds, std::string_view label);
// "O~k~" (default) and "ABBRUCH" at the bottom left.
void InsertOkCancel(TDialog* d);

// The piece of a radio group's item; a value beyond the list gives
// nothing, or the last piece when otherIsLast (the two-item groups test
// only for their first item).
void AppendChoice(std::string& out, uint16_t value, std::initializer_list<std::string_view> pieces,
                  bool otherIsLast = false);
// The piece of every set bit of a check-box word, lowest bit first.
void AppendBits(std::string& out, uint16_t value, std::initializer_list<std::string_view> pieces);
