#pragma once
// Turns the bytes a terminal sends into key, mouse and wheel events with
// DOS key codes. Understands UTF-8 text, control bytes, ESC-prefixed Alt
// keys, the CSI and SS3 key sequences of xterm, rxvt and the Linux console
// with their modifier forms, and SGR and X10 mouse reports. A bracketed
// paste becomes one Paste event holding the text as it came. OSC, DCS,
// APC, PM and SOS strings (terminal replies) are consumed whole. Unknown
// or broken sequences are dropped; no input makes it crash or stall.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/term/input_event.h"

class TInputDecoder {
 public:
  // Decodes as much as the bytes allow; a tail that may still grow into a
  // sequence (a lone ESC, half a CSI or UTF-8 character) is kept back.
  void Feed(std::string_view bytes, std::vector<TInputEvent>& out);

  // True while bytes are held back waiting for the rest of a sequence, a
  // paste or a control string.
  bool Pending() const { return !Held_.empty() || InPaste_ || SkippingString_; }

  // Within a bracketed paste: its end marker ends it, not the short wait
  // for the rest of a key sequence, however long a terminal pauses between
  // the parts it sends.
  bool InPaste() const { return InPaste_; }

  // The wait for the rest has timed out: a lone ESC becomes the Esc key,
  // ESC with one more byte its Alt key, anything longer is dropped; a
  // paste whose end marker was lost is delivered as far as it got, and a
  // control string counts as ended.
  void Flush(std::vector<TInputEvent>& out);

  // Whether characters that code page 437 lacks (€, a CJK letter) were
  // typed or pasted since the last call: the backend tells the user that
  // they were refused rather than lose them without a sign.
  bool TakeRefused() { return std::exchange(Refused_, false); }

 private:
  // Each returns the bytes consumed, 0 when the input is incomplete.
  size_t DecodeOne(std::string_view s, std::vector<TInputEvent>& out);
  size_t DecodeText(std::string_view s, std::vector<TInputEvent>& out);
  size_t DecodeEscape(std::string_view s, std::vector<TInputEvent>& out);
  size_t DecodeCsi(std::string_view s, std::vector<TInputEvent>& out);
  size_t DecodeSs3(std::string_view s, std::vector<TInputEvent>& out);
  size_t DecodeX10Mouse(std::string_view s, std::vector<TInputEvent>& out);
  // Within a paste or a control string: the bytes consumed; stops before
  // a tail that may be the start of the end marker.
  size_t TakePaste(std::string_view s, std::vector<TInputEvent>& out);
  size_t SkipString(std::string_view s);
  void EmitPaste(std::vector<TInputEvent>& out);
  void DispatchCsi(std::string_view params, char final, std::vector<TInputEvent>& out);
  void SgrMouse(std::string_view params, bool release, std::vector<TInputEvent>& out);
  void Mouse(int code, int x, int y, bool release, std::vector<TInputEvent>& out);

  std::string Held_;
  // Set after an overlong CSI sequence: its remaining bytes are skipped up
  // to and including the final byte.
  bool SkippingCsi_ = false;
  uint8_t ButtonsHeld_ = 0;
  // Between the start and end markers of a bracketed paste: its raw bytes.
  bool InPaste_ = false;
  std::string Paste_;
  // Inside a control string, up to its terminator.
  bool SkippingString_ = false;
  bool Refused_ = false;
};
