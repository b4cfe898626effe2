/*
 * Feeds command lines to ParseRedirections through Parse, which works on its own copy of the line
 * and returns the verdict, the line as edited in place and the names collected. One table pins
 * what is cut out and what stays behind; a list pins the lines that must be refused.
 */
#include "exec/redirections.h"

#include <gtest/gtest.h>

#include "exec/command_line.h"

namespace {

struct Parsed {
  bool Ok;
  std::string Line;
  TRedirectionNames Names;
};

Parsed Parse(std::string line) {
  Parsed parsed;
  parsed.Ok = ParseRedirections(line, FirstCharOf(line, "<>"), parsed.Names);
  parsed.Line = line;
  return parsed;
}

using Name = std::optional<std::string>;

TEST(ParseRedirectionsTest, CutsEachRedirectionOutKeepingItsSeparator) {
  // A doubled > leaves one > at the front of the name: >>LOG puts >LOG into Out, and >&>ERR puts
  // >ERR into Err.
  struct Case {
    const char* Line;
    const char* Rest;
    Name In, Out, Err;
  } cases[] = {
      {"A.ASM <IN.TXT >OUT.TXT", "A.ASM  ", "IN.TXT", "OUT.TXT", {}},
      {"<IN.TXT A.ASM", " A.ASM", "IN.TXT", {}, {}},
      {"x >>LOG x", "x  x", {}, ">LOG", {}},
      {"x >&ERR", "x ", {}, {}, "ERR"},
      {"x >&>ERR", "x ", {}, {}, ">ERR"},
      {"x >  \tOUT", "x ", {}, "OUT", {}},
      {"x>OUT,y", "x,y", {}, "OUT", {}},
      {"x >OUT<IN", "x ", "IN", "OUT", {}},
      {"x >/tmp/dir/out.txt", "x ", {}, "/tmp/dir/out.txt", {}},
      {"x >sub\\out.txt", "x ", {}, "sub\\out.txt", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    Parsed parsed = Parse(c.Line);
    EXPECT_TRUE(parsed.Ok);
    EXPECT_EQ(parsed.Line, c.Rest);
    EXPECT_EQ(parsed.Names.In, c.In);
    EXPECT_EQ(parsed.Names.Out, c.Out);
    EXPECT_EQ(parsed.Names.Err, c.Err);
  }
}

TEST(ParseRedirectionsTest, RejectsEmptyNamesAndRepeatedStreams) {
  for (const char* line : {"x >", "x >   ", "x > |y", "x <<IN", "x >A >B", "x >A >>B", "x <A <B", "x >&A >&>B",
                           "x >A <"}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(Parse(line).Ok);
  }
}

}  // namespace
