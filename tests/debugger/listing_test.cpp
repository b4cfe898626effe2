/*
 * Checks the reading of assembler listings at two levels. ParseNasmListingLine and
 * ParseTasmListingLine split one row into its columns, and tables of rows go through ExpectLine,
 * which compares the parts. ParseListing takes a whole text, recognises which assembler wrote it
 * and builds sections, code entries and labels, which the later tests compare with hand-written
 * lists. Code entries and labels refer to sections by index, so the order of the sections is part
 * of what is expected.
 */
#include "debugger/listing.h"

#include <gtest/gtest.h>

#include "debugger/listing_line.h"

namespace {

// One input row with the parts expected from it. The defaults let a row that is not recognised end
// after its first three values, as ExpectLine compares nothing more for it.
struct TLineRow {
  const char* Line;
  // Passed to the TASM parser alone. It is true for the row that carries on the bytes of the row
  // above, which has no offset of its own.
  bool AfterBytes;
  bool Recognised;
  int Number = 0;
  bool Nested = false;
  // Kept apart from Offset because 0 is a real offset: the ".model small" row has offset 0 and no
  // bytes, while a comment row has no offset at all.
  bool HasOffset = false;
  uint32_t Offset = 0;
  uint32_t Size = 0;
  // Set when the byte column ends in NASM's "-" or TASM's "+", meaning that more bytes follow on
  // the next row.
  bool Continues = false;
  bool Continuation = false;
  const char* Source = "";
};

void ExpectLine(const std::optional<TListingLineParts>& parts, const TLineRow& row) {
  // A fatal failure leaves this function but not the caller's loop, so the remaining rows are
  // still checked.
  ASSERT_EQ(parts.has_value(), row.Recognised) << row.Line;
  // Reached with no value when the row was rightly rejected; the comparisons below would
  // dereference an empty optional.
  if (!parts) return;
  EXPECT_EQ(parts->Number, row.Number) << row.Line;
  EXPECT_EQ(parts->Nested, row.Nested) << row.Line;
  EXPECT_EQ(parts->HasOffset, row.HasOffset) << row.Line;
  EXPECT_EQ(parts->Offset, row.Offset) << row.Line;
  EXPECT_EQ(parts->Size, row.Size) << row.Line;
  EXPECT_EQ(parts->Continues, row.Continues) << row.Line;
  EXPECT_EQ(parts->Continuation, row.Continuation) << row.Line;
  EXPECT_EQ(parts->Source, row.Source) << row.Line;
}

TEST(ListingLine, NasmColumns) {
  const TLineRow rows[] = {
      {"     8 00000000 B90300                  start:  mov cx, 3", false, true, 8, false, true, 0, 3, false, false,
       "start:  mov cx, 3"},
      // A macro's expansion: the line number is the macro's own.
      {"     3 00000003 BA[1300]            <1>  mov dx, %1", false, true, 3, true, true, 3, 3, false, false,
       " mov dx, %1"},
      {"    11                                  %include \"inc.inc\"", false, true, 11, false, false, 0, 0, false,
       false, "%include \"inc.inc\""},
      {"     1                              <1> ; included", false, true, 1, true, false, 0, 0, false, false,
       "; included"},
      {"    14 00000013 48656C6C6F2C20576F-     msg db 'Hello'", false, true, 14, false, true, 0x13, 9, true, false,
       "msg db 'Hello'"},
      {"    15 00000030 00<rep 14h>             buf times 20 db 0", false, true, 15, false, true, 0x30, 20, false,
       false, "buf times 20 db 0"},
      {"     9 00000000 <res Ah>                buf resb 10", false, true, 9, false, true, 0, 10, false, false,
       "buf resb 10"},
      {"    10 00000004 ????????                b1 resb 4\r", false, true, 10, false, true, 4, 4, false, false,
       "b1 resb 4"},
      {"     3          ******************       error: mismatch in operand sizes", false, false},
      {"Turbo Assembler  Version 4.1", false, false},
      {"", false, false},
      {"    12 0000000G 90                      nop", false, false},
  };
  // The last row has a G in its offset column, and the whole row must be refused, not taken as
  // source text without an offset.
  for (const auto& row : rows) ExpectLine(ParseNasmListingLine(row.Line), row);
}

TEST(ListingLine, TasmColumns) {
  const TLineRow rows[] = {
      {"      9\t0000  B8 0000s\t\t     mov ax, @data", false, true, 9, false, true, 0, 3, false, false,
       "mov ax, @data"},
      {"1    12\t0005  BA 0000r\t\t     mov dx, offset msg", false, true, 12, true, true, 5, 3, false, false,
       "mov dx, offset msg"},
      {"      4\t0000  48 61 6C 6C 6F 2C+\t     msg db 'Hallo'", false, true, 4, false, true, 0, 6, true, false,
       "msg db 'Hallo'"},
      {"      5\t      20 57 65 6C 74 0D+", true, true, 5, false, false, 0, 6, true, true, ""},
      {"     11\t\t\t\t     ; nur ein Kommentar", false, true, 11, false, false, 0, 0, false, false,
       "; nur ein Kommentar"},
      {"     20\t0010  0A*(00)\t\t     buf db 10 dup (0)", false, true, 20, false, true, 0x10, 10, false, false,
       "buf db 10 dup (0)"},
      {"     21\t0000  ????\t\t     w dw ?", false, true, 21, false, true, 0, 2, false, false, "w dw ?"},
      {"     22\t=0005\t\t\t     five equ 5", false, true, 22, false, false, 0, 0, false, false, "five equ 5"},
      // Source words that look like bytes stand too far off to be read as them.
      {"     23\t0012  40\t\t     INC AX", false, true, 23, false, true, 0x12, 1, false, false, "INC AX"},
      {"\f      1\t0000\t\t\t     .model small", false, true, 1, false, true, 0, 0, false, false, ".model small"},
      {"Turbo Assembler\t Version 4.1\t    01/02/24 10:00:00\t    Page 1", false, false},
      {"Symbol Name\t\t\t  Type   Value", false, false},
  };
  // The letters s and r after a TASM word are not counted as bytes: "B8 0000s" is one byte and a
  // word, so 3. A value after "=" is neither offset nor bytes.
  for (const auto& row : rows) ExpectLine(ParseTasmListingLine(row.Line, row.AfterBytes), row);
}

// The base comes from the spelling: an h at the end, 0x or $ in front mean hexadecimal, and plain
// digits are decimal, so "256" is not 256h. A lone "h" has no digits and gives no number.
TEST(ListingLine, Numbers) {
  EXPECT_EQ(ParseAsmNumber("100h"), 0x100u);
  EXPECT_EQ(ParseAsmNumber("0x1F"), 0x1Fu);
  EXPECT_EQ(ParseAsmNumber("$ff"), 0xFFu);
  EXPECT_EQ(ParseAsmNumber("256"), 256u);
  EXPECT_EQ(ParseAsmNumber("12g"), std::nullopt);
  EXPECT_EQ(ParseAsmNumber("h"), std::nullopt);
}

// nasm -l of a program with a macro, an include and a data section.
constexpr const char* kNasmListing =
    "     1                                  %macro print 1\n"
    "     2                                          mov dx, %1\n"
    "     3                                          mov ah, 9\n"
    "     4                                          int 21h\n"
    "     5                                  %endmacro\n"
    "     6                                          org 100h\n"
    "     7                                  start:  print msg\n"
    "     7                              <1> start: \n"
    "     2 00000000 BA[0000]            <1>  mov dx, %1\n"
    "     3 00000003 B409                <1>  mov ah, 9\n"
    "     4 00000005 CD21                <1>  int 21h\n"
    "     8                                  %include \"l.inc\"\n"
    "     1 00000007 90                  <1>         nop\n"
    "     9                                  next:\n"
    "    10 00000008 B8004C                          mov ax, 4C00h\n"
    "    11 0000000B CD21                            int 21h\n"
    "    12                                          section .data\n"
    "    13 00000000 48616C6C6F2C205765-     msg     db 'Hallo, Welt!', 13, 10, '$'\n"
    "    13 00000009 6C74210D0A24       \n";

TEST(Listing, NasmMacroAndIncludeLinesBelongToTheLineThatBroughtThemIn) {
  TListing listing = ParseListing(kNasmListing);
  EXPECT_EQ(listing.Form, TListingForm::Nasm);
  // An entry holds the source line, section index, address, byte count and a flag that is set for
  // the db line. The listing's offsets count from 0, so org 100h is added: 00000003 becomes 103h.
  // .text ends at 10Dh, which rounds up to 110h for .data, and the message has 9 + 6 = 15 bytes.
  const std::vector<TListingCode> code = {
      {7, 0, 0x100, 3}, {7, 0, 0x103, 2}, {7, 0, 0x105, 2}, {8, 0, 0x107, 1},
      {10, 0, 0x108, 3}, {11, 0, 0x10B, 2},
      // .data after .text, on a multiple of 4; the continued bytes counted.
      {13, 1, 0x110, 15, true},
  };
  EXPECT_EQ(listing.Code, code);
  // The row of "next:" has no offset, so its label gets 108h, where the code before it ends and
  // the following mov begins. The macro call lists "start:" twice, yet one label is expected.
  const std::vector<TListingLabel> labels = {{"start", 0, 0x100}, {"next", 0, 0x108}, {"msg", 1, 0x110}};
  EXPECT_EQ(listing.Labels, labels);
  // Fatal, because the next line indexes the second section.
  ASSERT_EQ(listing.Sections.size(), 2u);
  EXPECT_TRUE(listing.Sections[1].Code);  // one segment: reached through CS as well
}

TEST(Listing, NasmSectionsAreLaidOutAsTheFlatOutputPutsThem) {
  // Sections "foo" (align 4), "bar" (align 16), .bss (nobits, last).
  TListing listing = ParseListing(
      "     1                                    org 100h\n"
      "     2 00000000 90                        nop\n"
      "     3                                    section .bss\n"
      "     4 00000000 <res 2h>                b1 resb 2\n"
      "     5                                    section foo\n"
      "     6 00000000 01                      f db 1\n"
      "     7                                    section bar align=16\n"
      "     8 00000000 02                      b db 2\n");
  // Indices follow the order of appearance, addresses the layout. The code ends at 101h, so foo
  // starts at 104h; it ends at 105h, so bar starts at 110h; that ends at 111h, so .bss comes last
  // at 114h, although its index is 1.
  const std::vector<TListingLabel> labels = {{"b1", 1, 0x114}, {"f", 2, 0x104}, {"b", 3, 0x110}};
  EXPECT_EQ(listing.Labels, labels);
}

// tasm /l of the same kind of program, with its page header.
constexpr const char* kTasmListing =
    "Turbo Assembler\t Version 4.1\t    01/02/24 10:00:00\t    Page 1\n"
    "HALLO.ASM\n"
    "\n"
    "\n"
    "\n"
    "      1\t0000\t\t\t     .model small\n"
    "      2\t0000\t\t\t     .stack 100h\n"
    "      3\t0000\t\t\t     .data\n"
    "      4\t0000  48 61 6C 6C 6F 2C+\t     msg db 'Hallo, Welt',13,10,'$'\n"
    "      5\t      20 57 65 6C 74 0D+\n"
    "      6\t      0A 24\n"
    "      7\t0000\t\t\t     .code\n"
    "      8\t0000\t\t\t     start:\n"
    "      9\t0000  B8 0000s\t\t     mov ax, @data\n"
    "     10\t0003  8E D8\t\t     mov ds, ax\n"
    "     11\t\t\t\t     print msg\n"
    "1    12\t0005  BA 0000r\t\t     mov dx, offset msg\n"
    "1    13\t0008  B4 09\t\t     mov ah, 9\n"
    "1    14\t000A  CD 21\t\t     int 21h\n"
    "     15\t000C  B8 4C00\t\t     mov ax, 4C00h\n"
    "     16\t000F  CD 21\t\t     int 21h\n"
    "     17\t\t\t\t     end start\n"
    "\fTurbo Assembler\t Version 4.1\t    01/02/24 10:00:00\t    Page 2\n"
    "Symbol Table\n"
    "\n"
    "Symbol Name\t\t\t  Type   Value\n"
    "MSG\t\t\t\t  Byte   DGROUP:0000\n";

TEST(Listing, TasmLinesAreCountedWithoutContinuationsAndExpansions) {
  TListing listing = ParseListing(kTasmListing);
  EXPECT_EQ(listing.Form, TListingForm::Tasm);
  // Source lines: 4 msg, 5 .code, 6 start:, 7 mov ax, 8 mov ds, 9 print
  // (its three expanded lines), 10 and 11 the end.
  ASSERT_GE(listing.Sections.size(), 2u);
  // The index of the data section is looked up by its name in capitals, while code is expected at
  // index 0. Were the name not found, data would stay 0 and the two checks of Code at the end
  // could not both pass.
  uint16_t data = 0;
  for (size_t i = 0; i < listing.Sections.size(); ++i)
    if (listing.Sections[i].Name == ".DATA") data = static_cast<uint16_t>(i);
  const std::vector<TListingCode> code = {
      {4, data, 0, 14, true}, {7, 0, 0, 3}, {8, 0, 3, 2}, {9, 0, 5, 3}, {9, 0, 8, 2}, {9, 0, 0xA, 2},
      {10, 0, 0xC, 3}, {11, 0, 0xF, 2},
  };
  EXPECT_EQ(listing.Code, code);
  // Both labels have offset 0, so the section index alone tells them apart. The MSG row in the
  // symbol table on page 2 must not add another.
  const std::vector<TListingLabel> labels = {{"msg", data, 0}, {"start", 0, 0}};
  EXPECT_EQ(listing.Labels, labels);
  // The label after END names the code segment.
  EXPECT_TRUE(listing.Sections[0].Code);
  // Unlike the sections of the flat NASM program, this one is a segment apart from the code.
  EXPECT_FALSE(listing.Sections[data].Code);
}

TEST(Listing, AnythingElseGivesAnEmptyMap) {
  // Nothing at all, plain prose, and blank rows with either line ending.
  for (const char* text : {"", "kein Listing\nnur Text\n", "\t\t\n\r\n"}) {
    TListing listing = ParseListing(text);
    EXPECT_EQ(listing.Form, TListingForm::None);
    EXPECT_TRUE(listing.Code.empty());
    // One section remains even without a listing, so index 0 exists.
    EXPECT_EQ(listing.Sections.size(), 1u);
  }
}

}  // namespace
