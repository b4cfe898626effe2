#pragma once
// A help topic: paragraphs of code page 437 text and the cross references
// into it, broken into display lines for the width of the view.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/stream.h"

inline constexpr uint16_t kHelpTopicType = 10000;

// Display lines never exceed the framework's 255-character strings; a
// longer run of text goes on in the next line.
inline constexpr int kMaxHelpLine = 255;

struct THelpParagraph {
  bool Wrap = false;  // re-flowed to the view's width, else shown as written
  std::string Text;   // a carriage return ends a line
};

struct THelpCrossRef {
  uint16_t Ref = 0;    // target context
  int16_t Offset = 0;  // 1-based position in the topic's text
  uint8_t Length = 0;
};

// Where a cross reference shows at the current width.
struct THelpCrossRefPlace {
  int Column = 0;  // from 0
  int Line = 0;    // from 1
  int Length = 0;
  uint16_t Ref = 0;
};

class THelpTopic : public TStreamable {
 public:
  THelpTopic() = default;

  // Builder for the stream registry. A damaged body yields the paragraphs
  // read before the damage; cross references only when all of them could
  // be read, and never those that point outside the text.
  static std::unique_ptr<TStreamable> Load(TStream& s);
  uint16_t StreamType() const override { return kHelpTopicType; }
  void Store(TStream& s) const override;

  void AddParagraph(std::string text, bool wrap);
  void AddCrossRef(const THelpCrossRef& ref) { CrossRefs_.push_back(ref); }
  const std::vector<THelpParagraph>& Paragraphs() const { return Paragraphs_; }
  const std::vector<THelpCrossRef>& CrossRefs() const { return CrossRefs_; }
  // Size of all paragraphs' text together.
  int TextSize() const;

  void SetWidth(int width);
  int Width() const { return Width_; }
  int NumLines() const;
  // Display line n (from 1) without its carriage return; empty past the end.
  std::string GetLine(int n);
  int GetNumCrossRefs() const { return static_cast<int>(CrossRefs_.size()); }
  // Cross reference i (from 1); all zero for an i out of range.
  THelpCrossRefPlace GetCrossRef(int i) const;

 private:
  // Takes the display line that starts at offset in p, advances offset
  // past it and returns the line's text.
  std::string WrapText(const THelpParagraph& p, int& offset) const;
  void DropCrossRefsOutsideText();
  void ForgetCachedLine() { CachedLine_ = kNoCachedLine; }

  static constexpr int kNoCachedLine = std::numeric_limits<int>::max();

  std::vector<THelpParagraph> Paragraphs_;
  std::vector<THelpCrossRef> CrossRefs_;
  int Width_ = 0;
  // The line returned last: its number, its paragraph and the offset after it.
  int CachedLine_ = kNoCachedLine;
  size_t CachedParagraph_ = 0;
  int CachedOffset_ = 0;
};
