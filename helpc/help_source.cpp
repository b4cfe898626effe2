/*
 * Parses help source line by line into topics made of paragraphs and cross references. Line sorts
 * a line by its first character; text goes through Convert, which turns UTF-8 into code page 437
 * and lifts out the references, and AddText joins it to the open paragraph. Reference offsets move
 * outwards in steps: from the line, to the paragraph, to the whole topic when EndParagraph stores
 * it. A mistake is reported and the line or topic dropped, while parsing goes on. Finish must
 * follow the last line, or the open paragraph is lost.
 */
#include "help_source.h"

#include <cstdio>

#include "help/help_history.h"
#include "help/help_topic.h"
#include "platform/dos/dos_text.h"
#include "platform/term/cp437.h"

namespace {

constexpr int TabWidth = 8;
// Cross reference offsets are signed 16-bit numbers.
constexpr int MaxTopicText = 32767;
// The compiler stores a reference's length in one byte.
constexpr int MaxRefLength = 255;

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '_' || c == '.' || c == '+' || c == '-';
}

bool IsValidName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

// A line's end may keep the CR of a CR LF file.
constexpr std::string_view kTrailingBlanks = " \t\r";

std::string_view TrimRight(std::string_view s) { return TrimTrailing(s, kTrailingBlanks); }

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeading(s)); }

// Decimal or 0x hexadecimal, at most 65535.
bool ParseNumber(std::string_view s, long& value) {
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  // Six digits at most, leading zeros included, so value can't overflow even a 32-bit long. A bare
  // "0x" stays in base 10 and fails at the x.
  if (s.empty() || s.size() > 6) return false;
  value = 0;
  for (char c : s) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    // For "0x4E20" value runs 4, 78, 1250, 20000.
    value = value * base + digit;
  }
  return value <= 0xFFFF;
}

std::string CodePointName(char32_t u) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(u));
  return buf;
}

// A cross reference found in one source line; Pos is 0-based in the line's
// converted text.
struct TLineRef {
  std::string Target;
  int Pos = 0;
  int Length = 0;
};

class TSourceParser {
 public:
  TSourceParser(const std::string& file, std::vector<TSourceTopic>& topics, TDiagnostics& diag)
      : File_(file), Topics_(topics), Diag_(diag) {}

  void Line(std::string_view raw, int number);
  void Finish() { EndTopic(); }

 private:
  enum class TKind { None, Prose, Kept };

  void Error(const std::string& message) { Diag_.Error(File_, LineNo_, message); }
  void StartTopic(std::string_view args);
  void EndTopic();
  void AddText(std::string_view raw, TKind kind);
  void Switch(TKind kind);
  void EndParagraph();
  bool Convert(std::string_view utf8, bool keep, std::string& out, std::vector<TLineRef>& refs);
  bool ConvertChar(std::string_view& in, bool keep, std::string& out);
  // Points into the shared vector, so the pointer must not be kept across StartTopic, whose
  // push_back may move the topics.
  TSourceTopic* Topic() { return InTopic_ ? &Topics_.back() : nullptr; }

  const std::string& File_;
  std::vector<TSourceTopic>& Topics_;
  TDiagnostics& Diag_;
  int LineNo_ = 0;
  bool InTopic_ = false;
  bool HaveContext_ = false;
  uint16_t LastContext_ = 0;
  int TopicText_ = 0;  // size of the current topic's finished paragraphs
  // Empty lines since the last text, held back until more text shows that they lie inside the
  // topic.
  int PendingEmpty_ = 0;
  bool ReportedText_ = false;
  bool SkippingTopic_ = false;

  TKind Kind_ = TKind::None;
  std::string Text_;
  std::vector<TSourceRef> Refs_;  // offsets 0-based in Text_
};

void TSourceParser::Line(std::string_view raw, int number) {
  LineNo_ = number;
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  // Leaves before any state changes, so prose lines on both sides of a comment still form one
  // paragraph.
  if (!raw.empty() && raw.front() == '#') return;
  if (!raw.empty() && raw.front() == '@') {
    std::string_view directive = raw.substr(0, raw.find_first_of(" \t"));
    if (directive == "@topic") {
      StartTopic(Trim(raw.substr(directive.size())));
    } else {
      Error("unbekannte Anweisung \"" + std::string(directive) + "\"");
    }
    return;
  }
  if (Trim(raw).empty()) {
    // Only prose ends here. A kept paragraph stays open, so a table with empty lines in it remains
    // one paragraph.
    if (Kind_ == TKind::Prose) EndParagraph();
    ++PendingEmpty_;
    return;
  }
  if (!InTopic_) {
    // The body of a rejected @topic is skipped; its mistake is reported.
    if (!ReportedText_ && !SkippingTopic_) Error("Text vor dem ersten @topic");
    ReportedText_ = true;
    return;
  }
  const bool kept = raw.front() == ' ' || raw.front() == '\t';
  AddText(raw, kept ? TKind::Kept : TKind::Prose);
}

void TSourceParser::StartTopic(std::string_view args) {
  // The previous topic ends even if this directive turns out to be wrong; otherwise the lines
  // after it would be added to that topic.
  EndTopic();
  SkippingTopic_ = true;
  const size_t split = args.find_first_of(" \t");
  const std::string_view name = args.substr(0, split);
  const std::string_view rest =
      split == std::string_view::npos ? std::string_view() : Trim(args.substr(split));
  if (!IsValidName(name)) {
    Error(name.empty() ? "@topic ohne Namen"
                       : "ungültiger Themenname \"" + std::string(name) +
                             "\" (erlaubt: Buchstaben, Ziffern und _ . + -)");
    return;
  }
  long context = 0;
  if (rest.empty()) {
    if (!HaveContext_) {
      Error("das erste Thema einer Datei braucht eine Kontextnummer");
      return;
    }
    // LastContext_ changes only when a topic is accepted. After topic 100 and a rejected one, the
    // next topic without a number gets 101.
    context = LastContext_ + 1L;
    if (context > 0xFFFF) {
      Error("die nächste Kontextnummer wäre größer als 65535");
      return;
    }
  } else if (!ParseNumber(rest, context)) {
    Error("ungültige Kontextnummer \"" + std::string(rest) + "\" (0 bis 65535)");
    return;
  }
  // Counting on can arrive here too: after 61165 a topic without a number is refused, and so are
  // later ones until a number is given.
  if (context == hcPrevTopic) {
    Error("die Kontextnummer 61166 (0xEEEE) steht für das vorige Thema und ist vergeben");
    return;
  }
  HaveContext_ = true;
  LastContext_ = static_cast<uint16_t>(context);
  Topics_.push_back({std::string(name), LastContext_, File_, LineNo_, {}, {}});
  InTopic_ = true;
  SkippingTopic_ = false;
  TopicText_ = 0;
  PendingEmpty_ = 0;
}

void TSourceParser::EndTopic() {
  if (!InTopic_) return;
  EndParagraph();
  // Checked after EndParagraph, which adds the last paragraph's size. InTopic_ is cleared last,
  // since EndParagraph and Topic() depend on it.
  if (TopicText_ > MaxTopicText) {
    Diag_.Error(File_, Topic()->Line,
                "das Thema \"" + Topic()->Name + "\" ist zu lang (" + std::to_string(TopicText_) +
                    " Zeichen, höchstens " + std::to_string(MaxTopicText) + ")");
  }
  InTopic_ = false;
}

void TSourceParser::AddText(std::string_view raw, TKind kind) {
  std::string line;
  std::vector<TLineRef> refs;
  // Kept lines keep their indentation; both lose trailing blanks.
  const std::string_view body = kind == TKind::Kept ? TrimRight(raw) : Trim(raw);
  // Converted into locals first, so a line with a mistake adds neither half its text nor its
  // references.
  if (!Convert(body, kind == TKind::Kept, line, refs)) return;
  if (kind == TKind::Kept && static_cast<int>(line.size()) > kMaxHelpLine) {
    Error("die Zeile ist länger als " + std::to_string(kMaxHelpLine) + " Zeichen");
    return;
  }
  // Empty lines inside a topic show as empty lines; those at its start and
  // end are dropped.
  if (PendingEmpty_ > 0 && (TopicText_ > 0 || !Text_.empty())) {
    Switch(TKind::Kept);
    Text_.append(PendingEmpty_, '\r');
  }
  PendingEmpty_ = 0;
  Switch(kind);
  // Where this line will begin in Text_, counting the blank that joins prose lines. After "See", a
  // line "{DIV}" has its reference at 4, and at offset 5 once EndParagraph makes it 1-based in a
  // topic's first paragraph.
  int at = static_cast<int>(Text_.size());
  if (kind == TKind::Prose && !Text_.empty()) {
    Text_ += ' ';
    ++at;
  }
  for (const TLineRef& r : refs) Refs_.push_back({r.Target, at + r.Pos, r.Length, LineNo_});
  Text_ += line;
  if (kind == TKind::Kept) Text_ += '\r';
}

void TSourceParser::Switch(TKind kind) {
  if (Kind_ != kind) EndParagraph();
  Kind_ = kind;
}

void TSourceParser::EndParagraph() {
  // An open paragraph implies an open topic, so Topic() isn't null below.
  if (Kind_ == TKind::None) return;
  TSourceTopic& topic = *Topic();
  // Kept lines each brought their own carriage return; prose gets a single one for the whole
  // paragraph.
  if (Kind_ == TKind::Prose) Text_ += '\r';
  for (TSourceRef& r : Refs_) {
    // The shift needs the size of the paragraphs before this one, so TopicText_ may grow only
    // after the loop, and before Text_ is moved away.
    r.Offset += TopicText_ + 1;
    topic.Refs.push_back(std::move(r));
  }
  TopicText_ += static_cast<int>(Text_.size());
  topic.Paragraphs.push_back({Kind_ == TKind::Prose, std::move(Text_)});
  Text_.clear();
  Refs_.clear();
  Kind_ = TKind::None;
}

bool TSourceParser::Convert(std::string_view in, bool keep, std::string& out,
                            std::vector<TLineRef>& refs) {
  while (!in.empty()) {
    // Tested ahead of the single brace, or "{{" would open a reference.
    if (in.starts_with("{{") || in.starts_with("}}")) {
      out += in[0];
      in.remove_prefix(2);
      continue;
    }
    if (in[0] != '{') {
      if (!ConvertChar(in, keep, out)) return false;
      continue;
    }
    // A cross reference: {text|NAME} or {NAME}, closed on the same line.
    in.remove_prefix(1);
    std::string inner;
    bool closed = false;
    while (!in.empty()) {
      // Doubled braces are literal inside a reference as well: "{a}}|X}" shows "a}" and leads to
      // X.
      if (in.starts_with("}}") || in.starts_with("{{")) {
        inner += in[0];
        in.remove_prefix(2);
      } else if (in[0] == '}') {
        in.remove_prefix(1);
        closed = true;
        break;
      } else {
        inner += in[0];
        in.remove_prefix(1);
      }
    }
    if (!closed) {
      Error("der Querverweis ist nicht geschlossen (\"}\" fehlt)");
      return false;
    }
    // The last bar divides, since a name can't contain one: "{a|b|X}" shows "a|b". Only the target
    // is trimmed; the shown text keeps its blanks.
    const size_t bar = inner.rfind('|');
    const std::string target(Trim(bar == std::string::npos ? inner : inner.substr(bar + 1)));
    std::string_view shown = bar == std::string::npos ? std::string_view(inner)
                                                      : std::string_view(inner).substr(0, bar);
    if (!IsValidName(target)) {
      Error("ungültiges Ziel \"" + target + "\" im Querverweis");
      return false;
    }
    const int pos = static_cast<int>(out.size());
    while (!shown.empty()) {
      if (!ConvertChar(shown, keep, out)) return false;
    }
    // Measured in converted bytes, not source bytes: "Größe" takes 7 bytes in UTF-8 but has length
    // 5 here.
    const int length = static_cast<int>(out.size()) - pos;
    if (length == 0) {
      Error("der Querverweis auf \"" + target + "\" hat keinen Text");
      return false;
    }
    if (length > MaxRefLength) {
      Error("der Text des Querverweises ist länger als 255 Zeichen");
      return false;
    }
    refs.push_back({target, pos, length});
  }
  return true;
}

// Takes one character off the front of in and appends its converted form to out. in must not be
// empty. Success consumes at least one byte, which lets the callers' loops end; failure has
// already been reported.
bool TSourceParser::ConvertChar(std::string_view& in, bool keep, std::string& out) {
  if (in[0] == '\t') {
    in.remove_prefix(1);
    if (!keep) {
      out += ' ';
      return true;
    }
    // out holds the line so far, one byte per column, so its size is the current column. From
    // column 3 this adds five blanks; from column 8 it adds eight, because the loop runs at least
    // once.
    do out += ' '; while (out.size() % TabWidth != 0);
    return true;
  }
  char32_t u = 0;
  const size_t n = DecodeUtf8(in, u);
  if (n == 0) {
    Error("ungültige UTF-8-Folge");
    return false;
  }
  const std::string glyph(in.substr(0, n));
  in.remove_prefix(n);
  if (u < 0x20 || u == 0x7F) {
    Error("das Steuerzeichen " + CodePointName(u) + " kann im Hilfetext nicht stehen");
    return false;
  }
  const auto byte = UnicodeToCp437(u);
  if (!byte) {
    Error("das Zeichen \"" + glyph + "\" (" + CodePointName(u) +
          ") gibt es in Codepage 437 nicht");
    return false;
  }
  // Glyphs such as arrows share their bytes with control characters (13
  // ends a line, 27 is Escape); in help text they would be read as such.
  if (*byte < 0x20 || *byte == 0x7F) {
    Error("das Zeichen \"" + glyph + "\" (" + CodePointName(u) +
          ") liegt in Codepage 437 auf einem Steuerzeichen");
    return false;
  }
  out += static_cast<char>(*byte);
  return true;
}

}  // namespace

void ParseHelpSource(const std::string& fileName, std::string_view text,
                     std::vector<TSourceTopic>& topics, TDiagnostics& diag) {
  // A fresh parser for each file, so numbering doesn't carry over from the file before, while
  // topics collects from them all.
  TSourceParser parser(fileName, topics, diag);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    parser.Line(text.substr(0, end), ++number);
    // The last line may lack its line feed. When the text does end in one, the loop stops without
    // counting a further empty line.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  parser.Finish();
}
