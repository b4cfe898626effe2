#pragma once
// The help source format, written for the people who write help:
//
//   # A comment line.
//   @topic NAME NUMBER   starts a topic; NUMBER is decimal or 0x hex. Without
//                        a number a topic takes the previous topic's number
//                        plus one (the first topic of a file needs one).
//   Prose lines          begin with a non-blank character; consecutive ones
//                        form a paragraph that is re-flowed to the window.
//    Indented lines      begin with a blank and are kept as written (tables,
//                        code examples); tabs are expanded to columns of 8.
//   (empty line)         ends a paragraph and shows as an empty line.
//   {NAME} {text|NAME}   a cross reference to topic NAME, shown as NAME or as
//                        text; "{{" and "}}" stand for literal braces.
//
// Names consist of letters, digits and "_.+-" and are unique regardless of
// case. The source is UTF-8; every character must exist in code page 437.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"

// A cross reference before its target is resolved.
struct TSourceRef {
  std::string Target;  // the name as written
  int Offset = 0;      // 1-based position in the topic's text
  int Length = 0;
  int Line = 0;  // source line, for messages
};

struct TSourceParagraph {
  bool Wrap = false;
  std::string Text;  // code page 437, lines ended by carriage returns
};

struct TSourceTopic {
  std::string Name;
  uint16_t Context = 0;
  std::string File;
  int Line = 0;
  std::vector<TSourceParagraph> Paragraphs;
  std::vector<TSourceRef> Refs;
};

// Parses one source file and appends its topics; mistakes go to diag.
void ParseHelpSource(const std::string& fileName, std::string_view text,
                     std::vector<TSourceTopic>& topics, TDiagnostics& diag);
