#pragma once
// A real terminal emulator (libvterm) for tests: it takes the bytes the
// terminal backend sends and shows what a terminal would, so a test can
// compare every cell, character and colour, with the screen buffer that was
// presented. Also a terminal type without insert, delete, scrolling and
// repeat capabilities, compiled once with tic, for the plain fallbacks.
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include "platform/term/cp437.h"
#include "platform/term/screen_buffer.h"

class TVtermScreen {
 public:
  TVtermScreen(int width, int height) : Vt_(vterm_new(height, width)) {
    vterm_set_utf8(Vt_, 1);
    Screen_ = vterm_obtain_screen(Vt_);
    vterm_screen_reset(Screen_, 1);
  }
  ~TVtermScreen() { vterm_free(Vt_); }
  TVtermScreen(const TVtermScreen&) = delete;
  TVtermScreen& operator=(const TVtermScreen&) = delete;

  void Feed(std::string_view bytes) { vterm_input_write(Vt_, bytes.data(), bytes.size()); }
  // A normal and an alternate screen, as xterm keeps them.
  void EnableAltScreen() { vterm_screen_enable_altscreen(Screen_, 1); }
  void Resize(int width, int height) { vterm_set_size(Vt_, height, width); }

  struct TCell {
    char32_t Char;
    int Fg, Bg;  // colour numbers; the defaults count as 7 and 0
    bool Bold;
  };
  TCell At(int x, int y) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(Screen_, VTermPos{y, x}, &c);
    auto index = [](const VTermColor& col, int fallback) {
      if (VTERM_COLOR_IS_INDEXED(&col) && !(col.type & VTERM_COLOR_DEFAULT_MASK)) return int(col.indexed.idx);
      return fallback;
    };
    return {c.chars[0] ? static_cast<char32_t>(c.chars[0]) : U' ', index(c.fg, 7), index(c.bg, 0), c.attrs.bold != 0};
  }
  // Row y as UTF-32 text, blanks included.
  std::u32string Row(int y, int width) const {
    std::u32string row;
    for (int x = 0; x < width; ++x) row += At(x, y).Char;
    return row;
  }
  void Cursor(int& x, int& y) const {
    VTermPos p{};
    vterm_state_get_cursorpos(vterm_obtain_state(Vt_), &p);
    x = p.col;
    y = p.row;
  }

  // The first cell where the emulator does not show what screen holds, as
  // "x,y: ..." for a failure message; empty when every cell is right. With
  // fewer than 16 colours bright text is bold and the background dark.
  std::string Mismatch(const TScreenBuffer& screen, int colors, int width, int height) const {
    static constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const TScreenCell& s = screen.At(x, y);
        TCell v = At(x, y);
        int fg = s.Attr & 15, bg = s.Attr >> 4;
        bool colourOk = colors >= 16 ? v.Fg == kAnsiOf[fg & 7] + (fg & 8) && v.Bg == kAnsiOf[bg & 7] + (bg & 8)
                                     : v.Fg == kAnsiOf[fg & 7] && v.Bold == ((fg & 8) != 0) && v.Bg == kAnsiOf[bg & 7];
        if (v.Char == Cp437ToUnicode(s.Char) && colourOk) continue;
        char text[160];
        std::snprintf(text, sizeof text, "%d,%d: shows U+%04X fg %d bg %d, buffer U+%04X attr %02X", x, y,
                      static_cast<unsigned>(v.Char), v.Fg, v.Bg, static_cast<unsigned>(Cp437ToUnicode(s.Char)),
                      s.Attr);
        return text;
      }
    return {};
  }

 private:
  VTerm* Vt_;
  VTermScreen* Screen_;
};

// "varno-plain": xterm-256color without insert and delete of characters and
// lines, scroll regions and repeat. Sets TERMINFO so terminfo finds it.
inline const char* PlainTerminalType() {
  static char dir[] = "/tmp/varno-terminfo-XXXXXX";
  static pid_t owner = getpid();
  static const bool made = [] {
    if (!mkdtemp(dir)) return false;
    // Terminfo reads it as long as the test program runs; a forked child
    // that ends leaves it alone.
    std::atexit([] {
      std::error_code error;
      if (getpid() == owner) std::filesystem::remove_all(dir, error);
    });
    std::string source = std::string(dir) + "/plain.src";
    FILE* f = std::fopen(source.c_str(), "w");
    if (!f) return false;
    std::fputs("varno-plain|xterm-256color without insert delete scroll and repeat,\n"
               "\tich@, ich1@, dch@, dch1@, il@, il1@, dl@, dl1@, csr@, indn@, rin@, rep@,\n"
               "\tuse=xterm-256color,\n", f);
    std::fclose(f);
    const char* argv[] = {"tic", "-x", "-o", dir, source.c_str(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "tic", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    setenv("TERMINFO", dir, 1);
    return true;
  }();
  return made ? "varno-plain" : "xterm-256color";
}
