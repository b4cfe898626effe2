#include "platform/term/tty_terminal.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/term/end_signal.h"
#include "platform/term/interrupt_signal.h"
#include "platform/term/job_signal.h"
#include "platform/term/resize_signal.h"
#include "platform/term/terminal_restore.h"

namespace {

// Button presses, motion while a button is held, SGR coordinates.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// xterm sends Alt+letter as a character with the eighth bit unless told to
// send ESC before the letter; the user's setting is saved and put back.
constexpr std::string_view kAltAsEscOn = "\x1b[?1036;1039s\x1b[?1036;1039h";
constexpr std::string_view kAltAsEscRestore = "\x1b[?1036;1039r";
// Pasted text comes between markers, so that it is not taken for typing.
constexpr std::string_view kBracketedPasteOn = "\x1b[?2004h";
constexpr std::string_view kBracketedPasteOff = "\x1b[?2004l";

// What a child program may have left switched on that the drawing or the
// input relies on being off: insert mode, another character set,
// application cursor keys and keypad, reverse video, other kinds of mouse
// reports and focus reports; and attributes. Sent before taking the
// terminal back, since a mouse mode switched off in some terminals
// switches every mouse mode off.
constexpr std::string_view kChildModesOff =
    "\x1b[4l\x1b(B\x0f\x1b[?1l\x1b>\x1b[?5l"
    "\x1b[?9l\x1b[?1003l\x1b[?1005l\x1b[?1015l\x1b[?1004l\x1b[0m";
// A scrolling region and origin mode as well; switching them off homes
// the cursor, so they go out on the alternate screen, once the cursor the
// child left on the user's own screen has been saved with it.
constexpr std::string_view kChildMarginsOff = "\x1b[r\x1b[?6l";

// How long the rest of an escape sequence may take before a lone ESC is
// taken as the Esc key.
constexpr uint64_t kEscapeWaitMs = 50;
// A paste waits for its end marker; this only keeps a lost marker from
// swallowing all later input.
constexpr uint64_t kPasteEndWaitMs = 10000;

}  // namespace

TTtyTerminal::TTtyTerminal(int inFd, int outFd, const char* termName)
    : InFd_(inFd), TermName_(termName ? termName : ""), HasTermName_(termName != nullptr) {
  // A descriptor of our own: when handle 1 is sent into a file for a
  // child's output, the screen still goes to the terminal and no byte of
  // it into that file.
  OutFd_ = fcntl(outFd, F_DUPFD_CLOEXEC, 3);
  OwnsOutFd_ = OutFd_ >= 0;
  if (!OwnsOutFd_) OutFd_ = outFd;
}

TTtyTerminal::~TTtyTerminal() {
  Suspend();
  if (OwnsOutFd_) close(OutFd_);
}

bool TTtyTerminal::Start() {
  if (Active_) return true;
  if (Caps_) return Resume();
  ModesFd_ = isatty(InFd_) ? InFd_ : OutFd_;
  if (tcgetattr(ModesFd_, &Saved_) != 0) return false;
  Caps_ = TTerminfoCaps::Load(HasTermName_ ? TermName_.c_str() : nullptr, OutFd_);
  if (!Caps_) return false;
  // NO_COLOR set to anything but the empty string: the user wants no colours.
  if (const char* noColor = std::getenv("NO_COLOR"); noColor && *noColor) Caps_->Colors = 0;
  Renderer_ = std::make_unique<TFrameRenderer>(*Caps_);
  TakeOverBytes_ = Caps_->EnterCaMode + Caps_->HideCursor + std::string(kMouseOn) + std::string(kAltAsEscOn) +
                   std::string(kBracketedPasteOn);
  RetakeBytes_ = Caps_->HideCursor + std::string(kMouseOn) + std::string(kBracketedPasteOn);
  GiveBackBytes_ = std::string(kBracketedPasteOff) + std::string(kAltAsEscRestore) + std::string(kMouseOff) +
                   Caps_->ExitAttributes + Caps_->ResetCursorStyle + Caps_->ShowCursor + Caps_->ExitCaMode;
  // Without a screen of its own to leave, the picture is cleared, so that
  // a shell's prompt or the user's prompt does not write over it.
  if (Caps_->ExitCaMode.empty()) GiveBackBytes_ += Caps_->ClearScreen;
  ResizeSignalFd();
  JobSignalFd();
  ReadSize();
  StartWidth_ = Width_;
  StartHeight_ = Height_;
  return TakeOver();
}

TVideoState TTtyTerminal::StartupState() const {
  TVideoState state;
  termios modes = Saved_;
  if (!Caps_) {
    int fd = isatty(InFd_) ? InFd_ : OutFd_;
    if (tcgetattr(fd, &modes) != 0) return state;
    winsize ws{};
    if (ioctl(fd, TIOCGWINSZ, &ws) == 0) {
      state.Columns = ws.ws_col;
      state.Rows = ws.ws_row;
    }
  } else {
    state.Columns = StartWidth_;
    state.Rows = StartHeight_;
  }
  state.Modes.assign(reinterpret_cast<const char*>(&modes), sizeof modes);
  return state;
}

void TTtyTerminal::RestoreState(const TVideoState& state) {
  if (Active_) return;
  if (state.Modes.size() == sizeof(termios)) {
    termios modes;
    std::memcpy(&modes, state.Modes.data(), sizeof modes);
    tcsetattr(ModesFd_ >= 0 ? ModesFd_ : InFd_, TCSADRAIN, &modes);
  }
  // The size found at the start, asked for as xterm's window operation
  // does; terminals that leave the size to the user ignore it.
  ReadSize();
  if (state.Columns > 0 && state.Rows > 0 && (state.Columns != Width_ || state.Rows != Height_))
    Send("\x1b[8;" + std::to_string(state.Rows) + ";" + std::to_string(state.Columns) + "t");
}

bool TTtyTerminal::Resume() {
  if (!Caps_) return Start();
  if (Active_) return true;
  Send(kChildModesOff);
  if (!TakeOver()) return false;
  Send(kChildMarginsOff);
  // The size may have changed while someone else had the terminal.
  TakeResizeSignal();
  if (ReadSize()) ResizePending_ = true;
  return true;
}

bool TTtyTerminal::InputEnded() const { return InputClosed_ || !Active_ || PendingEndSignal(); }

void TTtyTerminal::Suspend() {
  if (Active_) GiveBack();
}

termios TTtyTerminal::RawModes() const {
  termios raw = Saved_;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool TTtyTerminal::TakeOver() {
  const termios raw = RawModes();
  // Raw, Ctrl+C is a key again; a SIGINT from elsewhere ends the program
  // with the terminal given back (terminal_restore.h).
  ReleaseInterrupt();
  // Guard first, so that a signal between the two steps finds the way back.
  if (!ArmTerminalRestore(ModesFd_, OutFd_, Saved_, GiveBackBytes_)) return false;
  if (tcsetattr(ModesFd_, TCSADRAIN, &raw) != 0) {
    DisarmTerminalRestore();
    return false;
  }
  Send(TakeOverBytes_);
  Renderer_->Invalidate();
  Decoder_ = TInputDecoder();
  InputClosed_ = false;
  NormalShown_ = false;
  Active_ = true;
  CatchStopSignal();
  return true;
}

void TTtyTerminal::GiveBack() {
  ReleaseStopSignal();
  Send(GiveBackBytes_);
  tcsetattr(ModesFd_, TCSADRAIN, &Saved_);
  DisarmTerminalRestore();
  CatchInterrupt();
  Active_ = false;
}

bool TTtyTerminal::ReadSize() {
  winsize ws{};
  int w = 0, h = 0;
  if (ioctl(OutFd_, TIOCGWINSZ, &ws) == 0 || ioctl(InFd_, TIOCGWINSZ, &ws) == 0) {
    w = ws.ws_col;
    h = ws.ws_row;
  }
  if (w <= 0 || h <= 0) {
    w = Caps_ && Caps_->Columns > 0 ? Caps_->Columns : 80;
    h = Caps_ && Caps_->Lines > 0 ? Caps_->Lines : 25;
  }
  bool changed = w != Width_ || h != Height_;
  Width_ = w;
  Height_ = h;
  return changed;
}

void TTtyTerminal::Present(const TScreenBuffer& screen) {
  if (!Active_ || NormalShown_) return;
  Frame_.clear();  // keeps its capacity: no allocation per frame
  Renderer_->Render(screen, Width_, Height_, Frame_);
  Send(Frame_);
}

void TTtyTerminal::Invalidate() {
  if (Renderer_) Renderer_->Invalidate();
}

void TTtyTerminal::ShowNormalScreen(bool shown) {
  if (!Active_ || shown == NormalShown_) return;
  NormalShown_ = shown;
  if (!shown) {
    Send(Caps_->EnterCaMode + Caps_->HideCursor);
    Renderer_->Invalidate();
    return;
  }
  // Without a screen of its own to leave, the program's own picture is
  // wiped rather than passed off as the other's.
  Send(Caps_->ExitAttributes + (Caps_->ExitCaMode.empty() ? Caps_->ClearScreen : Caps_->ExitCaMode) +
       Caps_->ShowCursor);
}

void TTtyTerminal::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(OutFd_, bytes.data(), bytes.size());
    ++WriteCalls_;
    if (n > 0) {
      BytesWritten_ += static_cast<uint64_t>(n);
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{OutFd_, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      return;  // the terminal is gone; nothing more can be shown
    }
  }
}

uint64_t TTtyTerminal::NowMs() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

void TTtyTerminal::Bell() {
  if (Caps_) Send(Caps_->Bell);
}

// A typed character the system cannot hold is refused with the bell,
// never dropped without a sign.
void TTtyTerminal::RingIfRefused() {
  if (Decoder_.TakeRefused()) Send(Caps_->Bell);
}

void TTtyTerminal::ReadInput(std::vector<TInputEvent>& out) {
  char buf[4096];
  ssize_t n = read(InFd_, buf, sizeof buf);
  if (n > 0) {
    Decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)), out);
    HeldSinceMs_ = NowMs();
    RingIfRefused();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    InputClosed_ = true;  // hung up: stop polling a descriptor that is always ready
  }
}

bool TTtyTerminal::WaitInput(int timeoutMs, std::vector<TInputEvent>& out) {
  size_t before = out.size();
  constexpr uint64_t kNever = UINT64_MAX;
  uint64_t deadline = timeoutMs >= 0 ? NowMs() + static_cast<uint64_t>(timeoutMs) : kNever;
  for (bool polled = false;; polled = true) {
    if (ResizePending_) {
      ResizePending_ = false;
      TInputEvent ev;
      ev.What = TInputEvent::Kind::Resize;
      ev.X = Width_;
      ev.Y = Height_;
      out.push_back(ev);
    }
    uint64_t now = NowMs();
    uint64_t escapeDue =
        Decoder_.Pending() ? HeldSinceMs_ + (Decoder_.InPaste() ? kPasteEndWaitMs : kEscapeWaitMs) : kNever;
    if (now >= escapeDue) {
      Decoder_.Flush(out);
      RingIfRefused();
      escapeDue = kNever;
    }
    if (out.size() > before) return true;
    if (polled && now >= deadline) return false;
    if (PendingEndSignal()) return false;

    uint64_t until = std::min(deadline, escapeDue);
    int wait = until == kNever ? -1 : static_cast<int>(until > now ? until - now : 0);
    pollfd fds[4] = {{InFd_, POLLIN, 0}, {ResizeSignalFd(), POLLIN, 0}, {EndSignalFd(), POLLIN, 0},
                     {JobSignalFd(), POLLIN, 0}};
    if (InputClosed_ || !Active_) fds[0].fd = -1;
    if (poll(fds, 4, wait) < 0) {
      if (errno != EINTR) return false;
      const bool resized = TakeResizeSignal(), job = FollowJobSignals();
      // Another signal: the caller looks at what it meant.
      if (!resized && !job) return false;
      if (resized && ReadSize()) ResizePending_ = true;
      continue;
    }
    if ((fds[1].revents & POLLIN) && TakeResizeSignal() && ReadSize()) ResizePending_ = true;
    if (fds[3].revents & POLLIN) FollowJobSignals();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput(out);
  }
}
