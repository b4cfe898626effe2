#pragma once
// The backend for a real terminal: terminfo from ncursesw for the control
// strings, raw input read and decoded here, one write(2) per frame. The
// terminal's modes, screen and mouse reporting are given back on Suspend,
// on destruction and, through terminal_restore, on signals and at exit.
// While it is given back, Ctrl+C is a signal again and only noted
// (interrupt_signal.h).
#include <memory>
#include <optional>
#include <string>

#include <termios.h>

#include "platform/term/frame_renderer.h"
#include "platform/term/input_decoder.h"
#include "platform/term/terminal.h"
#include "platform/term/terminfo_caps.h"

class TTtyTerminal : public TTerminal {
 public:
  // The terminal on inFd and outFd, of type termName (nullptr: $TERM).
  explicit TTtyTerminal(int inFd = 0, int outFd = 1, const char* termName = nullptr);
  ~TTtyTerminal() override;
  TTtyTerminal(const TTtyTerminal&) = delete;
  TTtyTerminal& operator=(const TTtyTerminal&) = delete;

  bool Start() override;
  void Suspend() override;
  bool Resume() override;
  TVideoState StartupState() const override;
  void RestoreState(const TVideoState& state) override;
  int Width() const override { return Width_; }
  int Height() const override { return Height_; }
  bool HasColors() const override { return Caps_ && Caps_->Colors >= 8; }
  void Present(const TScreenBuffer& screen) override;
  void Invalidate() override;
  void ShowNormalScreen(bool shown) override;
  bool WaitInput(int timeoutMs, std::vector<TInputEvent>& out) override;
  uint64_t NowMs() const override;
  // No key will come again: the terminal hung up, or it is not ours (it
  // could not be taken, or not taken back after a child program), or a
  // signal asked the program to end (end_signal.h).
  bool InputEnded() const override;
  void Bell() override;

  // What went to the terminal so far, for measurements.
  uint64_t BytesWritten() const { return BytesWritten_; }
  uint64_t WriteCalls() const { return WriteCalls_; }

 private:
  bool TakeOver();
  void GiveBack();
  termios RawModes() const;
  // Gives the terminal back and stops on SIGTSTP, takes it again when
  // continued; false when no job signal came.
  bool FollowJobSignals();
  bool ReadSize();
  void Send(std::string_view bytes);
  void ReadInput(std::vector<TInputEvent>& out);
  void RingIfRefused();

  int InFd_, OutFd_;
  bool OwnsOutFd_ = false;
  int ModesFd_ = -1;  // the descriptor the terminal modes are set on
  std::string TermName_;
  bool HasTermName_;
  std::optional<TTerminfoCaps> Caps_;
  std::unique_ptr<TFrameRenderer> Renderer_;
  TInputDecoder Decoder_;
  termios Saved_{};
  std::string TakeOverBytes_, GiveBackBytes_;
  std::string RetakeBytes_;  // the modes a shell may have changed while stopped
  std::string Frame_;
  bool Active_ = false;
  bool NormalShown_ = false;
  bool InputClosed_ = false;
  bool ResizePending_ = false;
  uint64_t HeldSinceMs_ = 0;  // when the decoder last received bytes
  int Width_ = 80, Height_ = 25;
  int StartWidth_ = 0, StartHeight_ = 0;  // the size found by the first Start
  uint64_t BytesWritten_ = 0, WriteCalls_ = 0;
};
