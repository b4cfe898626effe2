/*
 * Runs the spooler calls against shell scripts standing in for lpstat and lp, then compares the
 * arguments those scripts logged. The scripts append to their logs, so a test that submits
 * repeatedly deletes lp.log before the next exact comparison.
 */
#include "print/spooler.h"

#include "print_fixture.h"

namespace {

using SpoolerTest = PrintTest;

TEST_F(SpoolerTest, InstalledOnlyWithADefaultDestination) {
  EXPECT_FALSE(SpoolerInstalled()) << "no lpstat on PATH";
  Scheduler(false);
  EXPECT_FALSE(SpoolerInstalled());
  // The call before the script existed logged nothing, so this one line also shows that lpstat ran
  // once.
  EXPECT_EQ(Log("lpstat"), "-d\n");
  Scheduler(true);
  EXPECT_TRUE(SpoolerInstalled());
  // In German: "Standardziel des Systems: Stift".
  StandIn("lpstat", "echo 'Standardziel des Systems: Stift'");
  EXPECT_TRUE(SpoolerInstalled());
  StandIn("lpstat", "echo 'system default destination: Stift'; exit 1");
  EXPECT_FALSE(SpoolerInstalled()) << "a failing lpstat";
  // This script exits with 0 but writes only to stderr, so success without a destination on stdout
  // must not count.
  StandIn("lpstat", "echo 'lpstat: Scheduler läuft nicht' >&2");
  EXPECT_FALSE(SpoolerInstalled());
}

TEST_F(SpoolerTest, TheFileNameIsOneArgumentWhateverItHolds) {
  Scheduler();
  const std::string name = Dir / "mein Programm; rm -rf $HOME `id` $(touch pwned) 'x' \"y\" & | > z.asm";
  EXPECT_TRUE(SpoolerSubmit(name));
  EXPECT_EQ(Log("lp"), name + "\n");
  EXPECT_FALSE(std::filesystem::exists(Dir / "pwned"));
  // An unquoted $(touch pwned) would create its file in the process's current directory.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(Dir / "z.asm"));

  std::filesystem::remove(Dir / "lp.log");
  EXPECT_TRUE(SpoolerSubmit("-d Stift"));
  EXPECT_EQ(Log("lp"), "./-d Stift\n") << "never read as an option";

  std::filesystem::remove(Dir / "lp.log");
  Dir.Write("HELLO.ASM", "int 21h\r\n");
  EXPECT_TRUE(SpoolerSubmit(Dir / "hello.asm"));
  EXPECT_EQ(Log("lp"), Dir / "HELLO.ASM\n") << "the name as it is on disk";
}

TEST_F(SpoolerTest, RefusalsComeBackAsFalse) {
  // SetUp replaces PATH entirely, so an lp installed on the machine is not found.
  EXPECT_FALSE(SpoolerSubmit("HELLO.ASM")) << "no lp on PATH";
  StandIn("lp", "echo 'lp: Datei nicht gefunden' >&2; exit 1");
  EXPECT_FALSE(SpoolerSubmit("HELLO.ASM"));
  EXPECT_FALSE(SpoolerSubmit(""));
}

}  // namespace
