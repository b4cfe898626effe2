/*
 * Builds a help file from a temporary source, then checks that a build with a missing source
 * fails, names that source and leaves the earlier output as it was, and that writing to an
 * unusable path reports an error.
 */
#include "help_build.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(HelpBuildTest, FailedBuildLeavesTheOldFileAndReportsMissingSources) {
  const std::string dir = ::testing::TempDir();
  const std::string out = dir + "help_build_test.hlp";
  const std::string source = dir + "help_build_test.txt";
  std::ofstream(source) << "@topic A 1\nText\n";
  TDiagnostics diag;
  auto bytes = BuildHelpFile({source}, diag);
  ASSERT_TRUE(bytes);
  ASSERT_TRUE(WriteHelpFile(out, *bytes, diag));

  auto failed = BuildHelpFile({source, dir + "fehlt.txt"}, diag);
  EXPECT_FALSE(failed);
  // diag is shared with the first build, so exactly one error also shows that the good build
  // reported none.
  ASSERT_EQ(diag.Errors().size(), 1u);
  EXPECT_EQ(diag.Errors()[0].File, dir + "fehlt.txt");
  std::ifstream in(out, std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, *bytes);

  TDiagnostics writeDiag;
  EXPECT_FALSE(WriteHelpFile(dir + "kein/verzeichnis/x.hlp", *bytes, writeDiag));
  EXPECT_FALSE(writeDiag.Empty());
  std::remove(out.c_str());
  std::remove(source.c_str());
}

}  // namespace
