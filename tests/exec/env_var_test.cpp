/*
 * Checks GetEnvVar against variables that TEnvGuard sets or clears, covering exact and differing
 * case.
 */
#include "exec/env_var.h"

#include <gtest/gtest.h>

#include "exec_test_support.h"

namespace {

TEST(GetEnvVarTest, ComparesNamesWithoutRegardToCase) {
  TEnvGuard env;
  env.Set("Varno_Tool_Dir", "C:\\TASM");
  env.Unset("VARNO_TOOL_DIR");
  env.Unset("VARNO_UNSET");
  env.Set("VARNO_EMPTY", "");
  EXPECT_EQ(GetEnvVar("VARNO_TOOL_DIR"), "C:\\TASM");
  EXPECT_EQ(GetEnvVar("varno_tool_dir"), "C:\\TASM");
  // The beginning of a set name is no match, and an unset variable cannot be told from one set to
  // nothing.
  EXPECT_EQ(GetEnvVar("VARNO_TOOL"), "");
  EXPECT_EQ(GetEnvVar("VARNO_UNSET"), "");
  EXPECT_EQ(GetEnvVar("VARNO_EMPTY"), "");
  EXPECT_EQ(GetEnvVar(""), "");
  // Where POSIX keeps both spellings, the exact one wins.
  env.Set("VARNO_TOOL_DIR", "/opt/tasm");
  EXPECT_EQ(GetEnvVar("VARNO_TOOL_DIR"), "/opt/tasm");
  EXPECT_EQ(GetEnvVar("Varno_Tool_Dir"), "C:\\TASM");
}

}  // namespace
