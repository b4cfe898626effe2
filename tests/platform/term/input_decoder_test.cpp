#include "platform/term/input_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Kind = TInputEvent::Kind;

// One line per event, so that a mismatch shows what came out.
std::string Describe(const std::vector<TInputEvent>& events) {
  std::string s;
  char line[64];
  for (const auto& ev : events) {
    switch (ev.What) {
      case Kind::Key:
        std::snprintf(line, sizeof line, "key %04X shift %02X;", ev.KeyCode, ev.ShiftState);
        break;
      case Kind::Mouse:
        std::snprintf(line, sizeof line, "mouse %d,%d buttons %X shift %02X;", ev.X, ev.Y, ev.Buttons, ev.ShiftState);
        break;
      case Kind::WheelUp: std::snprintf(line, sizeof line, "wheel up %d,%d;", ev.X, ev.Y); break;
      case Kind::WheelDown: std::snprintf(line, sizeof line, "wheel down %d,%d;", ev.X, ev.Y); break;
      case Kind::Resize: std::snprintf(line, sizeof line, "resize;"); break;
      case Kind::Paste:
        s += "paste[" + ev.Text + "];";
        continue;
    }
    s += line;
  }
  return s;
}

std::string DecodeAll(std::string_view bytes) {
  TInputDecoder decoder;
  std::vector<TInputEvent> events;
  decoder.Feed(bytes, events);
  decoder.Flush(events);
  return Describe(events);
}

std::string KeyText(TKeyCode code, uint16_t shift) {
  TInputEvent ev;
  ev.KeyCode = code;
  ev.ShiftState = shift;
  return Describe({ev});
}

struct TKeyCase {
  const char* Bytes;
  TKeyCode Code;
  uint16_t Shift;
};

constexpr uint16_t S = kbLeftShift, C = kbCtrlShift, A = kbAltShift;

const TKeyCase kKeyCases[] = {
    // Text with US scan codes; capitals and shifted symbols carry Shift.
    {"a", 0x1E61, 0}, {"A", 0x1E41, S}, {"z", 0x2C7A, 0}, {"1", 0x0231, 0},
    {"0", 0x0B30, 0}, {"!", 0x0221, S}, {" ", 0x3920, 0}, {"/", 0x352F, 0},
    {"~", 0x297E, S}, {"\\", 0x2B5C, 0},
    // UTF-8 becomes code page 437 without a scan code.
    {"ä", 0x0084, 0}, {"Ü", 0x009A, 0}, {"ß", 0x00E1, 0}, {"≡", 0x00F0, 0},
    // Control bytes.
    {"\x01", kbCtrlA, C}, {"\x11", kbCtrlQ, C}, {"\x1a", kbCtrlZ, C}, {"\x0b", kbCtrlK, C},
    {"\x09", kbTab, 0}, {"\x0d", kbEnter, 0}, {"\x7f", kbBack, 0}, {"\x08", kbBack, 0},
    {"\x1b", kbEsc, 0},
    // Alt with ESC in front.
    {"\x1bx", kbAltX, A}, {"\x1b" "b", kbAltB, A}, {"\x1bX", kbAltX, A | S}, {"\x1b" "1", kbAlt1, A},
    {"\x1b" "0", kbAlt0, A}, {"\x1b-", kbAltMinus, A}, {"\x1b ", kbAltSpace, A},
    {"\x1b\x7f", kbAltBack, A}, {"\x1b\x08", kbAltBack, A}, {"\x1bO", 0x1800, A | S},
    // xterm cursor and editing keys, normal and application mode.
    {"\x1b[A", kbUp, 0}, {"\x1bOA", kbUp, 0}, {"\x1b[D", kbLeft, 0}, {"\x1b[H", kbHome, 0},
    {"\x1bOF", kbEnd, 0}, {"\x1b[5~", kbPgUp, 0}, {"\x1b[6~", kbPgDn, 0},
    {"\x1b[2~", kbIns, 0}, {"\x1b[3~", kbDel, 0},
    {"\x1b[1;2A", kbUp, S}, {"\x1b[1;5D", kbCtrlLeft, C}, {"\x1b[1;5C", kbCtrlRight, C},
    {"\x1b[1;5H", kbCtrlHome, C}, {"\x1b[1;2F", kbEnd, S}, {"\x1b[1;3A", 0x9800, A},
    {"\x1b[5;5~", kbCtrlPgUp, C}, {"\x1b[6;5~", kbCtrlPgDn, C}, {"\x1b[5;2~", kbPgUp, S},
    {"\x1b[2;5~", kbCtrlIns, C}, {"\x1b[2;2~", kbShiftIns, S},
    {"\x1b[3;5~", kbCtrlDel, C}, {"\x1b[3;2~", kbShiftDel, S}, {"\x1b[Z", kbShiftTab, S},
    // Function keys with modifiers: Alt wins over Ctrl, Ctrl over Shift.
    {"\x1bOP", kbF1, 0}, {"\x1bOS", kbF4, 0}, {"\x1b[15~", kbF5, 0}, {"\x1b[21~", kbF10, 0},
    {"\x1b[1;2P", kbShiftF1, S}, {"\x1b[1;3R", kbAltF3, A}, {"\x1b[15;5~", kbCtrlF5, C},
    {"\x1b[20;3~", kbAltF9, A}, {"\x1b[17;2~", kbShiftF6, S}, {"\x1b[21;7~", kbAltF10, A | C},
    {"\x1b[1;6S", kbCtrlF4, C | S}, {"\x1bO2P", kbShiftF1, S},
    // rxvt and the Linux console.
    {"\x1b[11~", kbF1, 0}, {"\x1b[14~", kbF4, 0}, {"\x1b[7~", kbHome, 0}, {"\x1b[8~", kbEnd, 0},
    {"\x1b[1~", kbHome, 0}, {"\x1b[4~", kbEnd, 0}, {"\x1b[[A", kbF1, 0}, {"\x1b[[E", kbF5, 0},
    {"\x1b[2$", kbShiftIns, S}, {"\x1b[3^", kbCtrlDel, C}, {"\x1b[a", kbUp, S}, {"\x1bOd", kbCtrlLeft, C},
    // The keypad in application mode.
    {"\x1bOM", kbEnter, 0}, {"\x1bOq", 0x0231, 0},
};

TEST(InputDecoderTest, DecodesEveryKeyForm) {
  for (const auto& c : kKeyCases)
    EXPECT_EQ(DecodeAll(c.Bytes), KeyText(c.Code, c.Shift)) << testing::PrintToString(std::string(c.Bytes));
}

// The top row's Alt keys have scan codes of their own (0x78 to 0x83), not
// the row's plain scan codes; a shifted key keeps the same code.
TEST(InputDecoderTest, TopRowAltKeysHaveTheirOwnCodes) {
  const struct {
    const char* Plain;
    const char* Shifted;
    TKeyCode Code;
  } rows[] = {
      {"1", "!", 0x7800}, {"2", "@", 0x7900}, {"3", "#", 0x7A00}, {"4", "$", 0x7B00},
      {"5", "%", 0x7C00}, {"6", "^", 0x7D00}, {"7", "&", 0x7E00}, {"8", "*", 0x7F00},
      {"9", "(", 0x8000}, {"0", ")", 0x8100}, {"-", "_", 0x8200}, {"=", "+", 0x8300},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Plain);
    EXPECT_EQ(DecodeAll(std::string("\x1b") + r.Plain), KeyText(r.Code, A));
    EXPECT_EQ(DecodeAll(std::string("\x1b") + r.Shifted), KeyText(r.Code, A | S));
  }
}

// A terminal may hand a sequence over in pieces; the result must not change.
TEST(InputDecoderTest, SequencesSplitAtAnyByteDecodeTheSame) {
  for (const auto& c : kKeyCases) {
    std::string bytes = c.Bytes;
    TInputDecoder decoder;
    std::vector<TInputEvent> events;
    for (size_t i = 0; i < bytes.size(); ++i) {
      decoder.Feed(bytes.substr(i, 1), events);
      if (i + 1 < bytes.size()) {
        EXPECT_TRUE(events.empty() && decoder.Pending()) << testing::PrintToString(bytes);
      }
    }
    decoder.Flush(events);
    EXPECT_EQ(Describe(events), KeyText(c.Code, c.Shift)) << testing::PrintToString(bytes);
  }
}

TEST(InputDecoderTest, LoneEscWaitsForTheTimeout) {
  TInputDecoder decoder;
  std::vector<TInputEvent> events;
  decoder.Feed("\x1b", events);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Flush(events);
  EXPECT_EQ(Describe(events), KeyText(kbEsc, 0));
  EXPECT_FALSE(decoder.Pending());

  // Esc pressed twice, and Esc before an arrow key.
  EXPECT_EQ(DecodeAll("\x1b\x1b"), KeyText(kbEsc, 0) + KeyText(kbEsc, 0));
  EXPECT_EQ(DecodeAll("\x1b\x1b[A"), KeyText(kbEsc, 0) + KeyText(kbUp, 0));
  // Esc before a character that has no Alt form.
  EXPECT_EQ(DecodeAll("\x1bä"), KeyText(kbEsc, 0) + KeyText(0x0084, 0));
}

TEST(InputDecoderTest, ConsecutiveKeysInOneRead) {
  EXPECT_EQ(DecodeAll("a\x1b[Ab\x1bOP\x03"),
            KeyText(0x1E61, 0) + KeyText(kbUp, 0) + KeyText(0x3062, 0) + KeyText(kbF1, 0) + KeyText(kbCtrlC, C));
}

struct TGarbageCase {
  const char* Bytes;
  const char* Why;
};

// Each is followed by "a", which must still come through as the only event.
const TGarbageCase kGarbage[] = {
    {"\x1b[?1;2c", "device attributes report"},
    {"\x1b[99~", "unknown tilde key"},
    {"\x1b[1;2;3;4;5;6;7;8;9;10;11~", "too many parameters"},
    {"\x1b[99999999999999999999~", "huge number"},
    {"\x1b[1 q", "intermediate byte"},
    {"\x1b[<0;0;5M", "mouse at column 0"},
    {"\x1b[<1;2M", "mouse with two numbers"},
    {"\x1b[<1;2;3;4M", "mouse with four numbers"},
    {"\x1b[[Z", "console sequence with a wrong letter"},
    {"\x1b[1:2A", "sub-parameters"},
    {"\x80", "stray continuation byte"},
    {"\xff\xfe", "bytes never in UTF-8"},
    {"\xed\xa0\x80", "encoded surrogate"},
    {"\xe2\x82\xac", "euro sign, not in code page 437"},
};

TEST(InputDecoderTest, DropsGarbageAndKeepsWhatFollows) {
  std::string a = KeyText(0x1E61, 0);
  for (const auto& g : kGarbage) {
    std::string bytes = std::string(g.Bytes) + "a";
    EXPECT_EQ(DecodeAll(bytes), a) << g.Why;
  }
}

TEST(InputDecoderTest, BrokenOffSequenceLetsTheInterruptingKeyThrough) {
  EXPECT_EQ(DecodeAll("\x1b[1;\x03"), KeyText(kbCtrlC, C));
  EXPECT_EQ(DecodeAll("\x1b[1\x1b[B"), KeyText(kbDown, 0));
  EXPECT_EQ(DecodeAll("\xc3("), KeyText(0x0A28, S));  // a UTF-8 lead byte broken off
}

TEST(InputDecoderTest, OverlongSequenceIsSkippedToItsEnd) {
  std::string bytes = "\x1b[" + std::string(200, '1') + "~x";
  TInputDecoder decoder;
  std::vector<TInputEvent> events;
  // Fed in small pieces, so the decoder cannot see the end in advance.
  for (size_t i = 0; i < bytes.size(); i += 7) decoder.Feed(std::string_view(bytes).substr(i, 7), events);
  decoder.Flush(events);
  EXPECT_EQ(Describe(events), KeyText(0x2D78, 0));
}

TEST(InputDecoderTest, FlushDropsAnUnfinishedSequence) {
  TInputDecoder decoder;
  std::vector<TInputEvent> events;
  decoder.Feed("\x1b[1;5", events);
  decoder.Feed("\xc3", events);  // still inside the CSI: breaks it off
  decoder.Flush(events);
  EXPECT_EQ(Describe(events), "");
  decoder.Feed("\xc3", events);
  EXPECT_TRUE(decoder.Pending());
  decoder.Flush(events);
  decoder.Feed("\xa4", events);  // the tail of the dropped character alone
  EXPECT_EQ(Describe(events), "");
}

// Fed whole, and split into two reads at every byte: the same events.
void ExpectAtEverySplit(std::string_view bytes, const std::string& expected) {
  EXPECT_EQ(DecodeAll(bytes), expected) << testing::PrintToString(std::string(bytes));
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    TInputDecoder decoder;
    std::vector<TInputEvent> events;
    decoder.Feed(bytes.substr(0, cut), events);
    decoder.Feed(bytes.substr(cut), events);
    decoder.Flush(events);
    EXPECT_EQ(Describe(events), expected) << "split at " << cut << " of " << testing::PrintToString(std::string(bytes));
  }
}

TEST(InputDecoderTest, ControlStringsAreConsumedWhole) {
  const char* strings[] = {
      "\x1b]11;rgb:0000/0000/0000\x07",    // OSC ended by BEL
      "\x1b]52;c;aGVsbG8=\x1b\\",          // OSC ended by ST
      "\x1bP1$r0;1m\x1b\\",               // DCS
      "\x1bPq#0;2;0;0;0~-\x1b\\",          // sixel data
      "\x1b_Gi=1;OK\x1b\\",               // APC
      "\x1b^private\x1b\\", "\x1bXstring\x1b\\",
      "\x1b]0;title\x18",                  // cancelled
  };
  std::string a = KeyText(0x1E61, 0);
  for (const char* s : strings) ExpectAtEverySplit(std::string(s) + "a", a);
  // A string cut off ends with the wait for more; what follows is input.
  TInputDecoder decoder;
  std::vector<TInputEvent> events;
  decoder.Feed("\x1b]52;c;abc", events);
  EXPECT_TRUE(decoder.Pending());
  decoder.Flush(events);
  decoder.Feed("a", events);
  EXPECT_EQ(Describe(events), a);
  // Alone, the introducer is still the Alt key.
  EXPECT_EQ(DecodeAll("\x1bP"), KeyText(kbAltP, A | S));
}

TEST(InputDecoderTest, BracketedPasteArrivesAsOneTextAsItCame) {
  struct {
    const char* Bytes;
    const char* Expected;
  } cases[] = {
      {"\x1b[200~    mov ax,1\r\tret\x1b[201~a", "paste[    mov ax,1\r\n\tret];"},
      // Every kind of line end becomes CR LF; keys inside mean nothing.
      {"\x1b[200~a\nb\r\nc\rd\x1b[201~", "paste[a\r\nb\r\nc\r\nd];"},
      {"\x1b[200~\x1b[A\x03x\x1b[201~", "paste[[Ax];"},
      {"\x1b[200~Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac\x1b[201~", "paste[Gr\x94\xe1" "e ];"},
      {"\x1b[200~\x1b[201~", ""},
  };
  std::string a = KeyText(0x1E61, 0);
  for (const auto& c : cases) {
    std::string expected = c.Expected;
    if (std::string_view(c.Bytes).ends_with("a")) expected += a;
    ExpectAtEverySplit(c.Bytes, expected);
  }
  // A paste whose end never comes is delivered once the wait runs out.
  EXPECT_EQ(DecodeAll("\x1b[200~half a paste\x1b[20"), "paste[half a paste[20];");
}

TEST(InputDecoderTest, CharactersCodePage437LacksAreRefusedNotLost) {
  struct {
    const char* Bytes;
    const char* Expected;
    bool Refused;
  } cases[] = {
      {"\xe2\x82\xac", "", true},                                   // €
      {"a\xe4\xb8\xad", "key 1E61 shift 00;", true},                // a, then a CJK letter
      {"\xc3\xbc\xce\xa9", "key 0081 shift 00;key 00EA shift 00;", false},  // ü Ω are there
      {"\x1b[200~1 \xe2\x82\xac\x1b[201~", "paste[1 ];", true},
  };
  for (const auto& c : cases) {
    TInputDecoder decoder;
    std::vector<TInputEvent> events;
    decoder.Feed(c.Bytes, events);
    EXPECT_EQ(Describe(events), c.Expected) << c.Bytes;
    EXPECT_EQ(decoder.TakeRefused(), c.Refused) << c.Bytes;
    EXPECT_FALSE(decoder.TakeRefused()) << "told once";
  }
}

struct TMouseCase {
  const char* Bytes;
  const char* Expected;
};

const TMouseCase kMouseCases[] = {
    {"\x1b[<0;10;5M", "mouse 9,4 buttons 1 shift 00;"},
    {"\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<0;11;5m",
     "mouse 9,4 buttons 1 shift 00;mouse 10,4 buttons 1 shift 00;mouse 10,4 buttons 0 shift 00;"},
    {"\x1b[<2;1;1M\x1b[<0;1;1M\x1b[<2;1;1m",
     "mouse 0,0 buttons 2 shift 00;mouse 0,0 buttons 3 shift 00;mouse 0,0 buttons 1 shift 00;"},
    {"\x1b[<1;3;3M", "mouse 2,2 buttons 4 shift 00;"},
    {"\x1b[<4;3;3M", "mouse 2,2 buttons 1 shift 02;"},
    {"\x1b[<16;3;3M", "mouse 2,2 buttons 1 shift 04;"},
    {"\x1b[<64;3;4M", "wheel up 2,3;"},
    {"\x1b[<65;3;4M", "wheel down 2,3;"},
    {"\x1b[<66;3;4M", ""},
    {"\x1b[<0;300;200M", "mouse 299,199 buttons 1 shift 00;"},
    // X10: button, column and row each plus 32, 1-based.
    {"\x1b[M !!", "mouse 0,0 buttons 1 shift 00;"},
    {"\x1b[M @*", "mouse 31,9 buttons 1 shift 00;"},
    {"\x1b[M !!\x1b[M#!!", "mouse 0,0 buttons 1 shift 00;mouse 0,0 buttons 0 shift 00;"},
    {"\x1b[M`++", "wheel up 10,10;"},
    {"\x1b[M\x1b\x1b\x1b", ""},
};

TEST(InputDecoderTest, DecodesMouseReports) {
  for (const auto& c : kMouseCases)
    EXPECT_EQ(DecodeAll(c.Bytes), c.Expected) << testing::PrintToString(std::string(c.Bytes));
}

TEST(InputDecoderTest, X10MouseTakesItsThreeBytesWhateverTheyAre) {
  // Coordinates past 94 arrive as bytes that look like ESC or UTF-8.
  EXPECT_EQ(DecodeAll("\x1b[M \xc3\x80x"), "mouse 162,95 buttons 1 shift 00;" + KeyText(0x2D78, 0));
}

}  // namespace
