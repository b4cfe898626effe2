/*
 * Compiles in two passes. The first checks that names and context numbers are unique, copies
 * paragraphs and turns reference targets from names into context numbers; errors gather in diag
 * and end the run before a byte is written. The second writes a 12-byte header, the topic records
 * and then the index, and goes back to fill in the header once the positions are known.
 */
#include "help_compiler.h"

#include <limits>
#include <map>

#include "help/help_file.h"
#include "platform/dos/dos_text.h"

namespace {

std::string Place(const TSourceTopic& t) { return t.File + ":" + std::to_string(t.Line); }

// Checks names and numbers; fills byName with each topic's index.
void CheckUnique(const std::vector<TSourceTopic>& topics, std::map<std::string, size_t>& byName,
                 TDiagnostics& diag) {
  std::map<uint16_t, size_t> byContext;
  for (size_t i = 0; i < topics.size(); ++i) {
    const TSourceTopic& t = topics[i];
    // emplace keeps the first topic of a name, so references still resolve after a duplicate and
    // the message can point to the earlier place.
    auto [name, newName] = byName.emplace(AsciiUpperCase(t.Name), i);
    if (!newName) {
      diag.Error(t.File, t.Line,
                 "das Thema \"" + t.Name + "\" gibt es schon (" + Place(topics[name->second]) + ")");
    }
    auto [context, newContext] = byContext.emplace(t.Context, i);
    if (!newContext) {
      const TSourceTopic& first = topics[context->second];
      diag.Error(t.File, t.Line,
                 "die Kontextnummer " + std::to_string(t.Context) + " hat schon das Thema \"" +
                     first.Name + "\" (" + Place(first) + ")");
    }
  }
}

}  // namespace

std::optional<std::string> CompileHelp(const std::vector<TSourceTopic>& topics,
                                       TDiagnostics& diag) {
  if (topics.empty()) diag.Error("helpc", 0, "die Quellen enthalten kein Thema");
  if (topics.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max())) {
    diag.Error("helpc", 0, "mehr als 32767 Themen");
  }
  std::map<std::string, size_t> byName;
  CheckUnique(topics, byName, diag);

  std::vector<THelpTopic> compiled(topics.size());
  for (size_t i = 0; i < topics.size(); ++i) {
    const TSourceTopic& t = topics[i];
    for (const TSourceParagraph& p : t.Paragraphs) compiled[i].AddParagraph(p.Text, p.Wrap);
    for (const TSourceRef& r : t.Refs) {
      auto target = byName.find(AsciiUpperCase(r.Target));
      if (target == byName.end()) {
        diag.Error(t.File, r.Line, "der Querverweis zeigt auf das unbekannte Thema \"" + r.Target + "\"");
        continue;
      }
      // The parser reports topics over 32767 characters and reference texts over 255, so with its
      // diag passed in, a value cut short by these casts never reaches the output.
      compiled[i].AddCrossRef({topics[target->second].Context, static_cast<int16_t>(r.Offset),
                               static_cast<uint8_t>(r.Length)});
    }
  }
  if (!diag.Empty()) return std::nullopt;

  RegisterHelpTypes();
  TMemoryStream s;
  s.WriteU32(kHelpFileSignature);
  s.WriteI32(0);  // length and index offset, filled in below
  s.WriteI32(0);
  THelpIndex index;
  for (size_t i = 0; i < topics.size(); ++i) {
    index.Add(topics[i].Context, s.GetPos());
    s.Put(&compiled[i]);
  }
  const int32_t indexPos = s.GetPos();
  s.Put(&index);
  const int32_t size = s.GetSize();
  s.Seek(4);
  // The length leaves out the signature and the length field itself: a file of 1000 bytes stores
  // 992. The index offset counts from the file's start.
  s.WriteI32(size - 8);
  s.WriteI32(indexPos);
  if (s.Status != stOk) {
    diag.Error("helpc", 0, "die Hilfedatei ließ sich nicht zusammensetzen");
    return std::nullopt;
  }
  return s.Bytes();
}
