/*
 * Checks the splitting of a command tail into arguments, the quoting of a path for the shell and
 * the search for the first of several characters, each against fixed expectations.
 */
#include "exec/command_line.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandTailTest, SplitsAtBlanksWithQuotesGrouping) {
  struct Case {
    const char* Tail;
    // When true, an unquoted /c or /C standing alone becomes -c and the rest stays one argument,
    // quotes included; /cx and a quoted /c are ordinary arguments.
    bool ForCommandProcessor;
    Args Expected;
  } cases[] = {
      {"", false, {}},
      {" \t ", false, {}},
      {"A.ASM  ", false, {"A.ASM"}},
      {"/zi  A.ASM\tB", false, {"/zi", "A.ASM", "B"}},
      {"\"a b\" c\"d e\"f \"\"", false, {"a b", "cd ef", ""}},
      {"/c x y", false, {"/c", "x", "y"}},
      // The batch switch of the command processor and the rest as one argument.
      {"/E:1024 /c /bin/X.BAT a \"b c\"", true, {"/E:1024", "-c", "/bin/X.BAT a \"b c\""}},
      {"/C   echo hi", true, {"-c", "echo hi"}},
      {"/c", true, {"-c", ""}},
      {"/cx y", true, {"/cx", "y"}},
      {"\"/c\" y", true, {"/c", "y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Tail);
    EXPECT_EQ(SplitCommandTail(c.Tail, c.ForCommandProcessor), c.Expected);
  }
}

TEST(QuotedForShellTest, QuotesWhatAShellWouldInterpret) {
  EXPECT_EQ(QuotedForShell("/usr/bin/X.BAT"), "/usr/bin/X.BAT");
  EXPECT_EQ(QuotedForShell("/a b/X.BAT"), "'/a b/X.BAT'");
  EXPECT_EQ(QuotedForShell("/a;$(x)`y`/X.BAT"), "'/a;$(x)`y`/X.BAT'");
  // Single quotes cannot hold a single quote: the string is closed, an escaped quote added and the
  // string reopened.
  EXPECT_EQ(QuotedForShell("/it's/X.BAT"), "'/it'\\''s/X.BAT'");
  EXPECT_EQ(QuotedForShell(""), "''");
}

TEST(FirstCharOfTest, CountsFromOne) {
  EXPECT_EQ(FirstCharOf("abc", "c"), 3u);
  EXPECT_EQ(FirstCharOf("a>b<c", "<>"), 2u);
  EXPECT_EQ(FirstCharOf("abc", "<>"), 0u);
  EXPECT_EQ(FirstCharOf("", "<>"), 0u);
}

}  // namespace
