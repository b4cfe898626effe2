/*
 * Builds the map from source lines to bytes and labels by feeding the listing, line by line, to
 * the NASM or TASM line parser and the parts to a TListingBuilder. The builder keeps the current
 * section, the main line and the labels still waiting for an offset, so lines must arrive in
 * listing order. Finish then settles what needs the whole text: the leftover labels, the bases of
 * NASM's sections or the choice of TASM's code segment. It moves the result out, so a builder
 * serves one listing.
 */
#include "debugger/listing.h"

#include <algorithm>
#include <array>
#include <optional>

#include "debugger/listing_line.h"
#include "platform/dos/dos_text.h"

namespace {

constexpr uint32_t kDefaultSectionAlign = 4;

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("_.?@$%").find(c) != std::string_view::npos;
}

bool SameWord(std::string_view a, std::string_view b) { return AsciiUpperCase(a) == AsciiUpperCase(b); }

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return SameWord(word, w); });
}

bool IsDataDirective(std::string_view word) {
  return IsOneOf(word, {"db", "dw", "dd", "df", "dp", "dq", "dt", "resb", "resw", "resd", "resq", "rest", "times"});
}

// What a line's source says beyond its bytes.
struct TSourceFacts {
  std::optional<std::string_view> Label;
  bool Data = false;  // its bytes are data, not instructions
};

// The source's first words, a comment cut off.
struct TSourceWords {
  std::string_view Name;  // an identifier at the start
  bool Colon = false;     // ... followed by ":"
  std::array<std::string_view, 3> Words;  // the first words, Name's included

  explicit TSourceWords(std::string_view source) {
    source = Trim(source.substr(0, source.find(';')), " \t");
    // NASM's bracketed directives read like the plain ones: "[section .data]" becomes "section
    // .data".
    if (source.starts_with('[')) source = Trim(source.substr(1, source.find(']') - 1), " \t");
    size_t n = 0;
    while (n < source.size() && IsNameChar(source[n])) ++n;
    Name = source.substr(0, n);
    Colon = n < source.size() && source[n] == ':';
    std::string_view rest = source;
    // A colon that touches the first word stays on it: "msg: db 1" gives "msg:", "db" and "1".
    // That is why the label is taken from Name and Colon rather than from Words[0].
    for (auto& word : Words) {
      rest = TrimLeading(rest, " \t:");
      size_t end = std::min(rest.find_first_of(" \t"), rest.size());
      word = rest.substr(0, end);
      rest = rest.substr(end);
    }
  }
};

class TListingBuilder {
 public:
  // Section 0 exists from the start, so Section_ is a valid index before the listing names a
  // section, and the NASM layout can count on .text being first.
  TListingBuilder() { Listing_.Sections.push_back({".text"}); }

  void Add(const TListingLineParts& parts, TListingForm form) {
    // The NASM line parser does not set Continuation, so it is worked out here: the line before
    // ended in "-" and this one has no source of its own.
    bool nasmContinuation = form == TListingForm::Nasm && Continues_ && Trim(parts.Source).empty();
    if (parts.Continuation || nasmContinuation) {
      Continues_ = parts.Continues;
      if (!Listing_.Code.empty() && parts.Size > 0) {
        // The extra bytes lengthen the last run instead of starting a new one, and the main line
        // is not advanced. Offsets are still relative to the section here, as Grow expects.
        Listing_.Code.back().Size += parts.Size;
        Grow(Listing_.Code.back().Offset + Listing_.Code.back().Size);
      }
      return;
    }
    Continues_ = parts.Continues;
    // Nested lines keep the number of the main line that brought them in. TASM's own numbers also
    // count nested and continued lines, so there the main line is counted up instead.
    if (!parts.Nested) MainLine_ = form == TListingForm::Nasm ? parts.Number : MainLine_ + 1;
    // This comes before labels and bytes are stored, because the line may itself switch Section_.
    TSourceFacts facts = Directive(parts.Source, form);
    const std::optional<std::string_view>& label = facts.Label;
    if (!parts.HasOffset) {
      if (label) Pending_.push_back({std::string(*label), Section_, 0});
      return;
    }
    // Labels that stood alone get the offset of the next listed line in their own section; those
    // of other sections go on waiting until their section is resumed.
    for (TListingLabel& pending : Pending_) {
      if (pending.Section == Section_) Place(pending, parts.Offset);
    }
    std::erase_if(Pending_, [&](const TListingLabel& l) { return l.Section == Section_; });
    if (label) Place({std::string(*label), Section_, 0}, parts.Offset);
    Grow(parts.Offset + parts.Size);
    // Bytes listed before the first main line have no source line to belong to, so they count
    // towards the length only.
    if (parts.Size > 0 && MainLine_ > 0)
      Listing_.Code.push_back({MainLine_, Section_, parts.Offset, parts.Size, facts.Data});
  }

  TListing Finish(TListingForm form) {
    // No line with an offset followed these labels, so they lie at the end of their section. This
    // has to precede the layout, which adds the section's base to them as well.
    for (TListingLabel& pending : Pending_) Place(pending, Listing_.Sections[pending.Section].Length);
    Listing_.Form = form;
    if (form == TListingForm::Nasm) LayOutNasmSections();
    else MarkTasmCodeSegment();
    return std::move(Listing_);
  }

 private:
  // Looks at the source for what moves offsets (sections, segments, the
  // origin, macro bodies); returns its label, if it has one, and whether
  // it holds data.
  TSourceFacts Directive(std::string_view source, TListingForm form) {
    const TSourceWords s(source);
    const auto& w = s.Words;
    if (IsOneOf(w[0], {"%macro", "%imacro", "%rmacro", "struc"}) || SameWord(w[1], "macro")) ++InMacro_;
    if (IsOneOf(w[0], {"%endmacro", "endstruc", "endm"})) {
      // Held at 0 because an "endm" may also close a block that was not counted, such as REPT; a
      // negative count would hide the next macro's start.
      InMacro_ = std::max(0, InMacro_ - 1);
      return {};
    }
    // Lines of a macro or structure definition place nothing, so their labels and directives must
    // not reach the map.
    if (InMacro_ > 0) return {};
    if (SameWord(w[0], "org")) {
      Origin_ = ParseAsmNumber(w[1]).value_or(Origin_);
    } else if (form == TListingForm::Nasm && IsOneOf(w[0], {"section", "segment"})) {
      Section_ = SectionNamed(w[1]);
      NasmAttributes(source);
    } else if (w[0].starts_with('.') && IsOneOf(w[0], {".code", ".data", ".data?", ".const", ".stack", ".fardata", ".fardata?"})) {
      Section_ = SectionNamed(AsciiUpperCase(w[0]));
      if (SameWord(w[0], ".code")) Listing_.Sections[Section_].Code = true;
    } else if (SameWord(w[1], "segment")) {
      // SEGMENT blocks can nest; the section being left is stacked so that ENDS returns to it.
      Outer_.push_back(Section_);
      Section_ = SectionNamed(AsciiUpperCase(w[0]));
    } else if (SameWord(w[1], "ends") && !Outer_.empty()) {
      Section_ = Outer_.back();
      Outer_.pop_back();
    } else if (SameWord(w[0], "end") && !w[1].empty()) {
      Entry_ = AsciiUpperCase(w[1]);
    }
    // "db 1", "msg db 1", "msg: db 1"
    TSourceFacts facts;
    facts.Data = IsDataDirective(w[0]) || IsDataDirective(w[1]);
    // A name with "%" holds a macro parameter or a macro-local label, not a name of the program.
    if (s.Name.empty() || s.Name.find('%') != std::string_view::npos) return facts;
    bool procedure = SameWord(w[1], "proc") || (SameWord(w[1], "label") && !w[2].empty());
    // Without a colon the second word must show that the first is a name: "msg db 1" has the label
    // msg, while "mov ax, 1" has none.
    if (s.Colon || (w[0] == s.Name && (IsDataDirective(w[1]) || procedure))) facts.Label = s.Name;
    return facts;
  }

  void NasmAttributes(std::string_view source) {
    TListingSection& section = Listing_.Sections[Section_];
    std::string upper = AsciiUpperCase(source.substr(0, source.find(';')));
    if (upper.find("NOBITS") != std::string::npos || SameWord(section.Name, ".bss")) section.NoBits = true;
    size_t align = upper.find("ALIGN=");
    if (align != std::string::npos) {
      std::string_view value(upper);
      value = value.substr(align + 6);
      // An alignment that does not parse is stored as 0, which the layout replaces by the default.
      section.Align = ParseAsmNumber(value.substr(0, value.find_first_of(" \t]"))).value_or(0);
    }
  }

  uint16_t SectionNamed(std::string_view name) {
    // Both names lead to section 0, so .CODE in a TASM listing does not open a second code section
    // beside the initial one.
    if (SameWord(name, ".code") || SameWord(name, ".text")) name = Listing_.Sections[0].Name;
    auto& sections = Listing_.Sections;
    auto it = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return SameWord(s.Name, name); });
    if (it != sections.end()) return static_cast<uint16_t>(it - sections.begin());
    sections.push_back({std::string(name)});
    return static_cast<uint16_t>(sections.size() - 1);
  }

  void Place(TListingLabel label, uint32_t offset) {
    label.Offset = offset;
    // The same label may be reported more than once; an entry equal in name, section and offset is
    // stored once.
    if (std::find(Listing_.Labels.begin(), Listing_.Labels.end(), label) == Listing_.Labels.end())
      Listing_.Labels.push_back(std::move(label));
  }

  void Grow(uint32_t end) {
    uint32_t& length = Listing_.Sections[Section_].Length;
    length = std::max(length, end);
  }

  // NASM's offsets count from their section's start; its flat output puts
  // .text at the origin and the others after it.
  void LayOutNasmSections() {
    auto& sections = Listing_.Sections;
    sections[0].Base = Origin_;
    uint32_t end = Origin_ + sections[0].Length;
    // Two passes put the sections that reserve space behind those with contents, keeping the order
    // of appearance within each group.
    for (bool noBits : {false, true}) {
      for (size_t i = 1; i < sections.size(); ++i) {
        if (sections[i].NoBits != noBits) continue;
        uint32_t align = sections[i].Align ? sections[i].Align : kDefaultSectionAlign;
        // Rounds up to a multiple of align: with origin 100h and 23h bytes of .text, end is 123h,
        // and an alignment of 4 gives the base 124h.
        sections[i].Base = (end + align - 1) / align * align;
        end = sections[i].Base + sections[i].Length;
      }
    }
    for (auto& s : sections) s.Code = true;
    // From here on offsets count from the segment's start, so this must run once, after the bases
    // are final.
    for (auto& c : Listing_.Code) c.Offset += sections[c.Section].Base;
    for (auto& l : Listing_.Labels) l.Offset += sections[l.Section].Base;
  }

  void MarkTasmCodeSegment() {
    auto& sections = Listing_.Sections;
    auto entry = std::find_if(Listing_.Labels.begin(), Listing_.Labels.end(),
                              [&](const auto& l) { return SameWord(l.Name, Entry_); });
    // The choices run from surest to weakest: the section of the END label, then one opened by
    // .CODE or named CODE or _TEXT, then the first with any length, and section 0 if nothing fits.
    // Each loop stops as soon as code is set.
    std::optional<uint16_t> code;
    if (entry != Listing_.Labels.end()) code = entry->Section;
    for (size_t i = 0; i < sections.size() && !code; ++i) {
      if (sections[i].Code || IsOneOf(sections[i].Name, {"CODE", "_TEXT"})) code = static_cast<uint16_t>(i);
    }
    for (size_t i = 0; i < sections.size() && !code; ++i) {
      if (sections[i].Length > 0) code = static_cast<uint16_t>(i);
    }
    for (size_t i = 0; i < sections.size(); ++i) sections[i].Code = i == code.value_or(0);
  }

  TListing Listing_;
  std::vector<TListingLabel> Pending_;
  std::vector<uint16_t> Outer_;
  std::string Entry_;
  uint16_t Section_ = 0;
  uint32_t Origin_ = 0;
  int MainLine_ = 0;
  int InMacro_ = 0;
  bool Continues_ = false;
};

}  // namespace

TListing ParseListing(std::string_view text) {
  TListingBuilder builder;
  TListingForm form = TListingForm::None;
  bool afterBytes = false;
  while (!text.empty()) {
    size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // The first line either parser accepts fixes the form for the rest of the text, so a stray
    // line cannot mix the two. NASM is tried first.
    if (form != TListingForm::Tasm) {
      if (auto parts = ParseNasmListingLine(line)) {
        form = TListingForm::Nasm;
        builder.Add(*parts, form);
        continue;
      }
    }
    if (form != TListingForm::Nasm) {
      if (line.starts_with("Symbol Table")) break;
      if (auto parts = ParseTasmListingLine(line, afterBytes)) {
        form = TListingForm::Tasm;
        // Lines that are not recognised leave this as it was, so a page header between two halves
        // of a long byte list does not break it.
        afterBytes = parts->Continues;
        builder.Add(*parts, form);
      }
    }
  }
  return builder.Finish(form);
}
