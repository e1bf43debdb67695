// The program's command line: what each option sets, the errors a user sees, and that
// --help and --version answer and stop before any window or scene is opened.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/CommandLine.h"
#include "app/Version.h"
#include "support/Fixtures.h"
#include "support/RunProgram.h"

namespace {

// Calls the parser directly, with the arguments only and no program name in front. Good options
// are read back from the returned value; bad ones must throw std::invalid_argument.
TEST(CommandLine, OptionsAndTheirErrors) {
  auto cl = app::parseCommandLine({"--headless", "--frames", "300", "--stats", "--assets", "a",
                                   "--scene", "Hair", "--data-dir", "d"});
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.frames, 300);
  EXPECT_TRUE(cl.stats);
  EXPECT_EQ(cl.assetsDir, "a");
  EXPECT_EQ(cl.scene, "Hair");
  EXPECT_EQ(cl.dataDir, "d");
  EXPECT_TRUE(app::parseCommandLine({"--help"}).help);
  EXPECT_TRUE(app::parseCommandLine({"-h"}).help);
  EXPECT_TRUE(app::parseCommandLine({"--version"}).version);

  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The texts are compared whole, since the program prints them to the user. "--screenshot-every
  // 5" has a valid number and fails only because it depends on a second option.
  const Case bad[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number, got ten"},
      {{"--assets"}, "--assets needs a value"},
      {{"--screenshot-every", "5"}, "--screenshot-every needs --out DIR"},
      {{"--fly"}, "unknown option --fly"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.error);
    try {
      app::parseCommandLine(c.args);
      // Reached only if the parser did not throw. ADD_FAILURE records that and lets the remaining
      // cases run.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

TEST(CommandLine, HelpAndVersionAnswerAndStop) {
  // Compared whole, so a single log line in the output would fail the test.
  const std::string version = test_support::runSalon("--version");
  EXPECT_EQ(version, std::string("salon ") + app::kVersion + "\n");
  const std::string help = test_support::runSalon("--help");
  // rfind with position 0 can match only at the very start, so this checks that the usage comes
  // first.
  EXPECT_EQ(help.rfind("usage: salon", 0), 0u) << help;
  for (const char* option : {"--headless", "--assets DIR", "--data-dir DIR", "--version"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  EXPECT_EQ(help.find("[error]"), std::string::npos);
  // A mistake prints the usage too, after the reason.
  const auto wrong = test_support::runProgram("--fly");
  // A command-line mistake exits with 2, while a check that ran and found errors exits with 1, so
  // scripts can tell them apart.
  EXPECT_EQ(wrong.exitStatus, 2);
  EXPECT_EQ(wrong.output.rfind("salon: unknown option --fly\nusage: salon", 0), 0u) << wrong.output;
}

// A folder without scenes must not pass as having nothing wrong. It counts as one error, and the
// message names the folder that was searched.
TEST(CommandLine, CheckingAFolderWithoutScenesIsAnError) {
  const auto empty = test_support::scratchDir("no-scenes");
  const auto run = test_support::runProgram("check-scenes --assets " + empty.string());
  EXPECT_EQ(run.exitStatus, 1) << run.output;
  EXPECT_NE(run.output.find("scenes/: no scene files in " + empty.string()), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("check-scenes: 1 error"), std::string::npos) << run.output;
}

}  // namespace
