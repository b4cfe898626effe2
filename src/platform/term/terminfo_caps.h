#pragma once
// The terminfo strings the terminal backend uses, read once for a terminal
// type. Keeps <term.h> and its macros out of every other file.
#include <optional>
#include <string>
#include <string_view>

struct TTerminfoCaps {
  // Loads the entry for term (nullptr: $TERM); fd is the terminal, used by
  // terminfo to look up its size. Nullopt when the type is unknown.
  static std::optional<TTerminfoCaps> Load(const char* term, int fd);

  std::string Goto(int x, int y) const;       // cup, 0-based
  std::string Foreground(int ansi) const;     // setaf
  std::string Background(int ansi) const;     // setab
  std::string CursorStyle(int style) const;   // Ss (DECSCUSR); empty when absent
  // Any capability with one or two numeric parameters; empty when absent.
  std::string Param(const std::string& cap, int a) const;
  std::string Param(const std::string& cap, int a, int b) const;
  // The length of what Param makes, found without making it where it can.
  size_t ParamLength(const std::string& cap, int a, int b = 0) const;

  std::string CursorAddress, SetForeground, SetBackground, SetCursorStyle;
  std::string ExitAttributes, Bold, Dim, Reverse;
  std::string EnterCaMode, ExitCaMode, ClearScreen;
  std::string HideCursor, ShowCursor, ResetCursorStyle;
  std::string Bell;
  // Shorter ways to move and to shift what the terminal shows; each may be
  // absent, the frame renderer falls back to addressing and rewriting.
  std::string CarriageReturn, CursorDown1, CursorUp1, CursorRight1, CursorLeft1;
  std::string CursorDown, CursorUp, CursorRight, CursorLeft, ColumnAddress, RowAddress;
  std::string InsertChars, DeleteChars, InsertChar1, DeleteChar1, InsertLines, DeleteLines;
  std::string ScrollRegion, ScrollForward, ScrollReverse, ScrollForwardN, ScrollReverseN;
  std::string Repeat;  // rep: a character and a count
  std::string SaveCursor, RestoreCursor;  // sc, rc
  int Colors = 0;
  int Columns = 0, Lines = 0;
  // Auto margins without the xterm glitch: writing the last cell scrolls.
  bool ScrollsAtLastCell = false;
  // Erasing, inserting and deleting leave blanks in the current background.
  bool BackColorErase = false;
  // tmux, also when TERM names the terminal outside it, repeats only a
  // character of one byte; others repeat box drawing as well.
  bool RepeatsOnlyAscii = false;
};

// cap with its terminfo padding removed.
std::string WithoutPadding(std::string_view cap);
