// The program runner tells a clean end from a failing status and from a death by signal, so
// that a program test fails when the game crashes at teardown after printing the right things.
#include <gtest/gtest.h>

#include "support/RunProgram.h"

namespace {

TEST(RunProgram, OnlyAZeroExitStatusIsAClean) {
  struct Case {
    const char* command;
    bool clean;
    int signal;
  };
  const Case cases[] = {
      {"echo fine", true, 0},
      {"echo printed; exit 3", false, 0},
      {"echo printed; kill -SEGV $$", false, 11},
      {"echo printed; kill -ABRT $$", false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const test_support::ProgramRun run = test_support::runCommand(c.command);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.signal, c.signal);
    EXPECT_EQ(bool(test_support::endedCleanly(run)), c.clean);
    EXPECT_NE(run.output.find(c.clean ? "fine" : "printed"), std::string::npos) << run.output;
  }
}

TEST(RunProgram, TheGameProgramEndsCleanly) {
  const test_support::ProgramRun run = test_support::runProgram("--headless --frames 2");
  EXPECT_TRUE(test_support::endedCleanly(run));
  const test_support::ProgramRun bad = test_support::runProgram("--no-such-option");
  EXPECT_EQ(bad.exitStatus, 2) << bad.output;
  EXPECT_FALSE(test_support::endedCleanly(bad));
}

}  // namespace
