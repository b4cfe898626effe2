#include "platform/term/terminfo_caps.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include <curses.h>
#include <term.h>

// Padding ("$<5>", "$<2*/>") is a delay for real serial terminals, to be
// sent by tputs as pad characters or sleeps. A terminal emulator needs no
// delay, and the frame goes out in one write, so the padding is dropped
// here; left in, it would show on the screen as text.
std::string WithoutPadding(std::string_view cap) {
  std::string out;
  out.reserve(cap.size());
  for (size_t i = 0; i < cap.size(); ++i) {
    if (cap[i] == '$' && i + 1 < cap.size() && cap[i + 1] == '<') {
      size_t end = i + 2;
      while (end < cap.size() && (std::isdigit(static_cast<unsigned char>(cap[end])) || cap[end] == '.' ||
                                  cap[end] == '*' || cap[end] == '/'))
        ++end;
      if (end < cap.size() && cap[end] == '>' && end > i + 2) {
        i = end;
        continue;
      }
    }
    out += cap[i];
  }
  return out;
}

namespace {

std::string StringCap(const char* name) {
  const char* s = tigetstr(name);
  // tigetstr marks an absent capability with nullptr, a cancelled or
  // non-string one with (char*)-1.
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(s);
}

// The forms nearly every capability takes, "\x1b[%i%p1%d;%p2%dH" and
// the like, are walked here: terminfo's interpreter costs thousands of
// instructions a string, and the renderer weighs new ones while the caret
// moves. Hands text(char) and number(long) to the caller; false for
// anything else: arithmetic, characters, conditions, padding widths.
template <class Text, class Number>
bool WalkPlain(std::string_view cap, long a, long b, Text&& text, Number&& number) {
  long p[2] = {a, b};
  for (size_t i = 0; i < cap.size(); ++i) {
    if (cap[i] != '%') {
      text(cap[i]);
    } else if (i + 1 < cap.size() && cap[i + 1] == '%') {
      text('%');
      ++i;
    } else if (i + 1 < cap.size() && cap[i + 1] == 'i') {
      ++p[0];
      ++p[1];
      ++i;
    } else if (i + 4 < cap.size() && cap[i + 1] == 'p' && (cap[i + 2] == '1' || cap[i + 2] == '2') &&
               cap[i + 3] == '%' && cap[i + 4] == 'd') {
      number(p[cap[i + 2] - '1']);
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

bool FormatPlain(std::string_view cap, long a, long b, std::string& out) {
  size_t start = out.size();
  bool plain = WalkPlain(
      cap, a, b, [&](char c) { out += c; },
      [&](long n) {
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
      });
  if (!plain) out.resize(start);
  return plain;
}

std::string Format(const std::string& cap, long a, long b = 0) {
  std::string out;
  if (cap.empty() || FormatPlain(cap, a, b, out)) return out;
  const char* s = tiparm(cap.c_str(), a, b);
  return s ? s : std::string();
}

}  // namespace

std::optional<TTerminfoCaps> TTerminfoCaps::Load(const char* term, int fd) {
  TERMINAL* previous = cur_term;
  int err = 0;
  if (setupterm(term, fd, &err) != OK) {
    set_curterm(previous);
    return std::nullopt;
  }
  TTerminfoCaps caps;
  caps.CursorAddress = StringCap("cup");
  caps.SetForeground = StringCap("setaf");
  caps.SetBackground = StringCap("setab");
  caps.SetCursorStyle = StringCap("Ss");
  caps.ResetCursorStyle = StringCap("Se");
  caps.ExitAttributes = StringCap("sgr0");
  caps.Bold = StringCap("bold");
  caps.Dim = StringCap("dim");
  caps.Reverse = StringCap("rev");
  caps.EnterCaMode = StringCap("smcup");
  caps.ExitCaMode = StringCap("rmcup");
  caps.ClearScreen = StringCap("clear");
  caps.HideCursor = StringCap("civis");
  caps.ShowCursor = StringCap("cnorm");
  caps.Bell = StringCap("bel");
  caps.CarriageReturn = StringCap("cr");
  caps.CursorDown1 = StringCap("cud1");
  caps.CursorUp1 = StringCap("cuu1");
  caps.CursorRight1 = StringCap("cuf1");
  caps.CursorLeft1 = StringCap("cub1");
  caps.CursorDown = StringCap("cud");
  caps.CursorUp = StringCap("cuu");
  caps.CursorRight = StringCap("cuf");
  caps.CursorLeft = StringCap("cub");
  caps.ColumnAddress = StringCap("hpa");
  caps.RowAddress = StringCap("vpa");
  caps.InsertChars = StringCap("ich");
  caps.DeleteChars = StringCap("dch");
  caps.InsertChar1 = StringCap("ich1");
  caps.DeleteChar1 = StringCap("dch1");
  caps.InsertLines = StringCap("il");
  caps.DeleteLines = StringCap("dl");
  caps.ScrollRegion = StringCap("csr");
  caps.ScrollForward = StringCap("ind");
  caps.ScrollReverse = StringCap("ri");
  caps.ScrollForwardN = StringCap("indn");
  caps.ScrollReverseN = StringCap("rin");
  caps.Repeat = StringCap("rep");
  caps.SaveCursor = StringCap("sc");
  caps.RestoreCursor = StringCap("rc");
  caps.Colors = tigetnum("colors");
  caps.Columns = tigetnum("cols");
  caps.Lines = tigetnum("lines");
  caps.ScrollsAtLastCell = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  caps.BackColorErase = tigetflag("bce") > 0;
  caps.RepeatsOnlyAscii = std::getenv("TMUX") != nullptr;
  if (caps.Colors < 0) caps.Colors = 0;

  TERMINAL* loaded = cur_term;
  set_curterm(previous);
  del_curterm(loaded);
  if (caps.CursorAddress.empty()) return std::nullopt;  // no full-screen use possible
  return caps;
}

std::string TTerminfoCaps::Goto(int x, int y) const { return Format(CursorAddress, y, x); }

std::string TTerminfoCaps::Foreground(int ansi) const { return Format(SetForeground, ansi); }
std::string TTerminfoCaps::Background(int ansi) const { return Format(SetBackground, ansi); }
std::string TTerminfoCaps::CursorStyle(int style) const { return Format(SetCursorStyle, style); }

std::string TTerminfoCaps::Param(const std::string& cap, int a) const { return Format(cap, a); }

size_t TTerminfoCaps::ParamLength(const std::string& cap, int a, int b) const {
  size_t length = 0;
  auto text = [&](char) { ++length; };
  auto number = [&](long n) {
    char digits[24];
    length += static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
  };
  if (!cap.empty() && WalkPlain(cap, a, b, text, number)) return length;
  return Format(cap, a, b).size();
}
std::string TTerminfoCaps::Param(const std::string& cap, int a, int b) const { return Format(cap, a, b); }
