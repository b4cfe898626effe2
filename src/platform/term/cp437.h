#pragma once
// Code page 437, the character set of every text inside the system.
// Conversion happens only at the edges: terminal output and input, and the
// German texts written readably as UTF-8 in the source.
#include <optional>
#include <string>
#include <string_view>

// The Unicode character that shows code page 437 byte c; the control
// bytes 0x00 to 0x1F and 0x7F map to their graphic glyphs.
char32_t Cp437ToUnicode(unsigned char c);
// The same glyph as UTF-8 bytes, from a table made once: the renderer
// sends one per cell.
std::string_view Cp437GlyphUtf8(unsigned char c);

// The code page 437 byte for a Unicode character, if it has one. The
// control characters below 0x20 map to themselves.
std::optional<unsigned char> UnicodeToCp437(char32_t u);

// UTF-8 text to code page 437; characters without a byte become standIn.
std::string ToCp437(std::string_view utf8, char standIn = '?');

// A file or directory name as the file system holds it (UTF-8 bytes), in
// code page 437 for display only: what code page 437 cannot show becomes
// kNameStandIn. Files are opened and saved by the original bytes; a name
// the user typed goes the other way through Cp437ToUtf8.
constexpr char kNameStandIn = '\xFE';  // ■
inline std::string NameToCp437(std::string_view name) { return ToCp437(name, kNameStandIn); }
// Code page 437 text to UTF-8, for output and for messages on a console.
std::string Cp437ToUtf8(std::string_view cp437);

// Decodes one UTF-8 sequence at the front of text; returns its length, 0
// when the bytes are not (yet) a whole valid sequence.
size_t DecodeUtf8(std::string_view text, char32_t& out);
void AppendUtf8(std::string& out, char32_t u);
