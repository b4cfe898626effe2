#include "platform/term/input_decoder.h"

#include <algorithm>
#include <optional>

#include "platform/term/cp437.h"
#include "platform/term/key_tables.h"

namespace {

constexpr char kEsc = 0x1B;
// Longer CSI sequences are not keys; they are skipped, not held.
constexpr size_t kMaxCsi = 48;
constexpr size_t kMaxSs3 = 8;
constexpr std::string_view kPasteEnd = "\x1b[201~";
// More than any editor holds; the rest of a longer paste is dropped.
constexpr size_t kMaxPaste = 1 << 20;

unsigned char Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

void Emit(std::vector<TInputEvent>& out, const TInputEvent& ev) { out.push_back(ev); }

// Semicolon-separated decimal numbers; nullopt when anything else appears.
// Empty fields count as 0; large values are capped, they are never valid.
std::optional<std::vector<int>> ParseNumbers(std::string_view s) {
  std::vector<int> numbers;
  if (s.empty()) return numbers;
  int value = 0;
  for (char c : s) {
    if (c == ';') {
      numbers.push_back(value);
      value = 0;
      if (numbers.size() > 8) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      value = value < 100000 ? value * 10 + (c - '0') : value;
    } else {
      return std::nullopt;
    }
  }
  numbers.push_back(value);
  return numbers;
}

// xterm's modifier parameter is the bit set plus one.
unsigned ModifiersOf(int param) { return param >= 2 ? static_cast<unsigned>(param - 1) & 0x0F : 0; }

std::optional<TNamedKey> CursorKeyOf(char final) {
  switch (final) {
    case 'A': return TNamedKey::Up;
    case 'B': return TNamedKey::Down;
    case 'C': return TNamedKey::Right;
    case 'D': return TNamedKey::Left;
    case 'H': return TNamedKey::Home;
    case 'F': return TNamedKey::End;
    case 'P': return TNamedKey::F1;
    case 'Q': return TNamedKey::F2;
    case 'R': return TNamedKey::F3;
    case 'S': return TNamedKey::F4;
    default: return std::nullopt;
  }
}

TNamedKey FKey(int index) { return static_cast<TNamedKey>(static_cast<int>(TNamedKey::F1) + index); }

// The number of a "CSI n ~" key (xterm, vt220, rxvt, Linux console).
std::optional<TNamedKey> TildeKeyOf(int n) {
  switch (n) {
    case 1: case 7: return TNamedKey::Home;
    case 2: return TNamedKey::Ins;
    case 3: return TNamedKey::Del;
    case 4: case 8: return TNamedKey::End;
    case 5: return TNamedKey::PgUp;
    case 6: return TNamedKey::PgDn;
    case 23: return TNamedKey::F11;
    case 24: return TNamedKey::F12;
    default: break;
  }
  if (n >= 11 && n <= 15) return FKey(n - 11);
  if (n >= 17 && n <= 21) return FKey(n - 17 + 5);
  return std::nullopt;
}

// rxvt's arrows with Shift ("CSI a" to "CSI d") and Ctrl ("ESC O a" to "ESC O d").
constexpr TNamedKey kRxvtArrows[] = {TNamedKey::Up, TNamedKey::Down, TNamedKey::Right, TNamedKey::Left};

// Keypad keys in application mode, "ESC O j" to "ESC O y".
constexpr std::string_view kKeypadChars = "*+,-./0123456789";

}  // namespace

void TInputDecoder::Feed(std::string_view bytes, std::vector<TInputEvent>& out) {
  Held_.append(bytes);
  std::string_view s = Held_;
  size_t pos = 0;
  while (pos < s.size()) {
    if (InPaste_ || SkippingString_) {
      pos += InPaste_ ? TakePaste(s.substr(pos), out) : SkipString(s.substr(pos));
      if (InPaste_ || SkippingString_) break;  // a tail that may begin the end marker
      continue;
    }
    if (SkippingCsi_) {
      unsigned char b = Byte(s, pos);
      if (b >= 0x20 && b <= 0x7E) {
        ++pos;
        if (b >= 0x40) SkippingCsi_ = false;
        continue;
      }
      SkippingCsi_ = false;
    }
    size_t n = DecodeOne(s.substr(pos), out);
    if (n == 0) break;
    pos += n;
  }
  Held_.erase(0, pos);
}

void TInputDecoder::Flush(std::vector<TInputEvent>& out) {
  if (InPaste_) {
    Paste_.append(Held_);
    Held_.clear();
    EmitPaste(out);
    return;
  }
  if (SkippingString_) {
    SkippingString_ = false;
    Held_.clear();
    return;
  }
  if (Held_.empty()) return;
  if (Held_[0] == kEsc) {
    std::optional<TInputEvent> alt;
    if (Held_.size() == 2) alt = AltKey(Byte(Held_, 1));
    if (alt) Emit(out, *alt);
    else if (Held_.size() <= 2) Emit(out, ControlKey(0x1B));
  }
  Held_.clear();
}

size_t TInputDecoder::DecodeOne(std::string_view s, std::vector<TInputEvent>& out) {
  unsigned char b = Byte(s, 0);
  if (b == kEsc) return DecodeEscape(s, out);
  if (b < 0x80) {
    Emit(out, b < 0x20 || b == 0x7F ? ControlKey(b) : CharKey(b));
    return 1;
  }
  return DecodeText(s, out);
}

size_t TInputDecoder::DecodeText(std::string_view s, std::vector<TInputEvent>& out) {
  unsigned char lead = Byte(s, 0);
  size_t len = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
             : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (len == 0) return 1;
  for (size_t i = 1; i < len && i < s.size(); ++i)
    if ((Byte(s, i) & 0xC0) != 0x80) return 1;
  if (s.size() < len) return 0;
  char32_t u;
  if (DecodeUtf8(s.substr(0, len), u) != len) return 1;
  // Characters outside code page 437 cannot be typed into the system.
  if (auto c = UnicodeToCp437(u))
    Emit(out, KeyEvent(*c, 0));
  else
    Refused_ = true;
  return len;
}

size_t TInputDecoder::DecodeEscape(std::string_view s, std::vector<TInputEvent>& out) {
  if (s.size() < 2) return 0;
  unsigned char next = Byte(s, 1);
  if (next == '[') return DecodeCsi(s, out);
  if (next == 'O') return DecodeSs3(s, out);
  // OSC, DCS, APC, PM and SOS: a terminal's reply, consumed to its end.
  // Alone, the two bytes are still Alt+] and the like once the wait for
  // more runs out.
  if (next == ']' || next == 'P' || next == '_' || next == '^' || next == 'X') {
    if (s.size() == 2) return 0;
    SkippingString_ = true;
    return 2;
  }
  if (next != kEsc) {
    if (auto alt = AltKey(next)) {
      Emit(out, *alt);
      return 2;
    }
  }
  // ESC before something without an Alt form: the Esc key, then the rest.
  Emit(out, ControlKey(0x1B));
  return 1;
}

size_t TInputDecoder::DecodeCsi(std::string_view s, std::vector<TInputEvent>& out) {
  if (s.size() < 3) return 0;
  if (s[2] == 'M') return DecodeX10Mouse(s, out);
  if (s[2] == '[') {  // Linux console F1 to F5: ESC [ [ A .. E
    if (s.size() < 4) return 0;
    unsigned char k = Byte(s, 3);
    if (k < 'A' || k > 'E') return k >= 0x40 && k <= 0x7E ? 4 : 3;
    Emit(out, NamedKey(FKey(k - 'A'), 0));
    return 4;
  }
  size_t i = 2;
  while (i < s.size() && i < kMaxCsi && Byte(s, i) >= 0x30 && Byte(s, i) <= 0x3F) ++i;
  size_t paramsEnd = i;
  // rxvt ends its Shift forms with '$', which is otherwise an intermediate.
  bool rxvtShift = i < s.size() && s[i] == '$' && i > 2;
  if (!rxvtShift)
    while (i < s.size() && i < kMaxCsi && Byte(s, i) >= 0x20 && Byte(s, i) <= 0x2F) ++i;
  if (i == kMaxCsi) {  // decided by length alone, however the bytes arrived
    SkippingCsi_ = true;
    return i;
  }
  if (i == s.size()) return 0;
  unsigned char final = Byte(s, i);
  if (!rxvtShift && (final < 0x40 || final > 0x7E)) return i;  // broken off; the byte starts anew
  if (i == paramsEnd) DispatchCsi(s.substr(2, paramsEnd - 2), static_cast<char>(final), out);
  return i + 1;
}

void TInputDecoder::DispatchCsi(std::string_view params, char final, std::vector<TInputEvent>& out) {
  if (!params.empty() && params[0] == '<') {
    if (final == 'M' || final == 'm') SgrMouse(params.substr(1), final == 'm', out);
    return;
  }
  auto numbers = ParseNumbers(params);
  if (!numbers) return;
  const std::vector<int>& p = *numbers;
  int first = p.empty() ? 1 : p[0];
  unsigned mods = p.size() >= 2 ? ModifiersOf(p[1]) : 0;

  if (auto key = CursorKeyOf(final)) {
    if (first > 1 && p.size() == 1) mods = ModifiersOf(first);  // "CSI 5 D" of older xterms
    Emit(out, NamedKey(*key, mods));
    return;
  }
  switch (final) {
    case 'Z':
      Emit(out, KeyEvent(kbShiftTab, kbLeftShift));
      return;
    case 'a': case 'b': case 'c': case 'd':
      if (p.empty()) Emit(out, NamedKey(kRxvtArrows[final - 'a'], kmShift));
      return;
    case '~': case '$': case '^': case '@': {
      if (final == '~' && first == 200 && p.size() == 1) {
        InPaste_ = true;
        return;
      }
      auto key = TildeKeyOf(first);
      if (!key || p.empty()) return;
      if (final == '$') mods = kmShift;
      else if (final == '^') mods = kmCtrl;
      else if (final == '@') mods = kmCtrl | kmShift;
      Emit(out, NamedKey(*key, mods));
      return;
    }
    default:
      return;  // reports and keys this system has no use for
  }
}

size_t TInputDecoder::DecodeSs3(std::string_view s, std::vector<TInputEvent>& out) {
  if (s.size() < 3) return 0;
  size_t i = 2;
  while (i < s.size() && i < kMaxSs3 && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
  if (i == kMaxSs3) return i;
  if (i == s.size()) return 0;
  char final = s[i];
  unsigned mods = 0;
  if (i > 2) {
    auto numbers = ParseNumbers(s.substr(2, i - 2));
    if (!numbers || numbers->empty()) return i;
    mods = ModifiersOf(numbers->back());
  }
  if (auto key = CursorKeyOf(final)) {
    Emit(out, NamedKey(*key, mods));
  } else if (final >= 'a' && final <= 'd') {
    Emit(out, NamedKey(kRxvtArrows[final - 'a'], kmCtrl));
  } else if (final == 'M') {
    Emit(out, ControlKey(0x0D));
  } else if (final == 'X') {
    Emit(out, CharKey('='));
  } else if (final >= 'j' && final <= 'y') {
    Emit(out, CharKey(static_cast<unsigned char>(kKeypadChars[final - 'j'])));
  } else if (i == 2) {
    // Not a key sequence: Alt+Shift+O, and what follows stands alone.
    if (auto alt = AltKey('O')) Emit(out, *alt);
    return 2;
  } else {
    return i;
  }
  return i + 1;
}

size_t TInputDecoder::DecodeX10Mouse(std::string_view s, std::vector<TInputEvent>& out) {
  if (s.size() < 6) return 0;
  int code = Byte(s, 3) - 32, x = Byte(s, 4) - 33, y = Byte(s, 5) - 33;
  if (code < 0 || x < 0 || y < 0) return 6;
  bool release = (code & 3) == 3 && !(code & (32 | 64));
  Mouse(code, x, y, release, out);
  return 6;
}

void TInputDecoder::SgrMouse(std::string_view params, bool release, std::vector<TInputEvent>& out) {
  auto numbers = ParseNumbers(params);
  if (!numbers || numbers->size() != 3) return;
  const std::vector<int>& p = *numbers;
  if (p[1] < 1 || p[2] < 1) return;
  Mouse(p[0], p[1] - 1, p[2] - 1, release, out);
}

void TInputDecoder::Mouse(int code, int x, int y, bool release, std::vector<TInputEvent>& out) {
  TInputEvent ev;
  ev.X = x;
  ev.Y = y;
  ev.ShiftState = ShiftStateOf((code & 4 ? kmShift : 0) | (code & 8 ? kmAlt : 0) | (code & 16 ? kmCtrl : 0));
  if (code & 128) return;  // buttons 8 to 11
  if (code & 64) {
    switch (code & 3) {
      case 0: ev.What = TInputEvent::Kind::WheelUp; break;
      case 1: ev.What = TInputEvent::Kind::WheelDown; break;
      default: return;  // sideways wheel
    }
    if (!release) Emit(out, ev);
    return;
  }
  static constexpr uint8_t kButtonBits[] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
  uint8_t button = kButtonBits[code & 3];
  if (release) ButtonsHeld_ = button ? ButtonsHeld_ & ~button : 0;
  else ButtonsHeld_ |= button;
  ev.What = TInputEvent::Kind::Mouse;
  ev.Buttons = ButtonsHeld_;
  Emit(out, ev);
}

size_t TInputDecoder::TakePaste(std::string_view s, std::vector<TInputEvent>& out) {
  auto keep = [&](std::string_view bytes) {
    if (Paste_.size() < kMaxPaste) Paste_.append(bytes.substr(0, kMaxPaste - Paste_.size()));
  };
  if (size_t end = s.find(kPasteEnd); end != std::string_view::npos) {
    keep(s.substr(0, end));
    EmitPaste(out);
    return end + kPasteEnd.size();
  }
  size_t tail = std::min(s.size(), kPasteEnd.size() - 1);
  while (tail > 0 && !kPasteEnd.starts_with(s.substr(s.size() - tail))) --tail;
  keep(s.substr(0, s.size() - tail));
  return s.size() - tail;
}

// The pasted bytes as text: UTF-8 to code page 437, every kind of line end
// to CR LF, control characters other than the tab dropped.
void TInputDecoder::EmitPaste(std::vector<TInputEvent>& out) {
  InPaste_ = false;
  TInputEvent ev;
  ev.What = TInputEvent::Kind::Paste;
  std::string_view raw = Paste_;
  for (size_t i = 0; i < raw.size();) {
    unsigned char b = Byte(raw, i);
    if (b == '\r' || b == '\n') {
      ev.Text += "\r\n";
      i += b == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n' ? 2 : 1;
      continue;
    }
    if (b < 0x80) {
      if (b == '\t' || (b >= 0x20 && b != 0x7F)) ev.Text += static_cast<char>(b);
      ++i;
      continue;
    }
    char32_t u;
    size_t n = DecodeUtf8(raw.substr(i), u);
    if (n == 0) {
      ++i;
      continue;
    }
    if (auto c = UnicodeToCp437(u); c && *c >= 0x20)
      ev.Text += static_cast<char>(*c);
    else if (!c)
      Refused_ = true;
    i += n;
  }
  Paste_.clear();
  if (!ev.Text.empty()) Emit(out, ev);
}

// BEL, CAN and SUB end a control string, and ESC \ (ST); any other ESC
// ends it and starts a sequence of its own.
size_t TInputDecoder::SkipString(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char b = Byte(s, i);
    if (b == 0x07 || b == 0x18 || b == 0x1A) {
      SkippingString_ = false;
      return i + 1;
    }
    if (b != kEsc) continue;
    if (i + 1 == s.size()) return i;  // ST may follow
    SkippingString_ = false;
    return s[i + 1] == '\\' ? i + 2 : i;
  }
  return s.size();
}
