#include "platform/term/terminfo_caps.h"

#include <cctype>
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

std::string Format(const std::string& cap, long a) {
  if (cap.empty()) return {};
  const char* s = tiparm(cap.c_str(), a);
  return s ? s : std::string();
}

std::string Format(const std::string& cap, long a, long b) {
  if (cap.empty()) return {};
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
  caps.InsertLines = StringCap("il");
  caps.DeleteLines = StringCap("dl");
  caps.ScrollRegion = StringCap("csr");
  caps.ScrollForward = StringCap("ind");
  caps.ScrollReverse = StringCap("ri");
  caps.ScrollForwardN = StringCap("indn");
  caps.ScrollReverseN = StringCap("rin");
  caps.Repeat = StringCap("rep");
  caps.Colors = tigetnum("colors");
  caps.Columns = tigetnum("cols");
  caps.Lines = tigetnum("lines");
  caps.ScrollsAtLastCell = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  caps.RepeatsOnlyAscii = std::getenv("TMUX") != nullptr;
  if (caps.Colors < 0) caps.Colors = 0;

  TERMINAL* loaded = cur_term;
  set_curterm(previous);
  del_curterm(loaded);
  if (caps.CursorAddress.empty()) return std::nullopt;  // no full-screen use possible
  return caps;
}

std::string TTerminfoCaps::Goto(int x, int y) const {
  // The ANSI form, which nearly every terminal has, is written here:
  // terminfo's interpreter costs thousands of instructions per address.
  if (CursorAddress == "\x1b[%i%p1%d;%p2%dH" && x >= 0 && y >= 0)
    return "\x1b[" + std::to_string(y + 1) + ';' + std::to_string(x + 1) + 'H';
  const char* s = tiparm(CursorAddress.c_str(), static_cast<long>(y), static_cast<long>(x));
  return s ? s : std::string();
}

std::string TTerminfoCaps::Foreground(int ansi) const { return Format(SetForeground, ansi); }
std::string TTerminfoCaps::Background(int ansi) const { return Format(SetBackground, ansi); }
std::string TTerminfoCaps::CursorStyle(int style) const { return Format(SetCursorStyle, style); }

std::string TTerminfoCaps::Param(const std::string& cap, int a) const { return Format(cap, a); }
std::string TTerminfoCaps::Param(const std::string& cap, int a, int b) const { return Format(cap, a, b); }
