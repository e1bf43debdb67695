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
    const program_test::ProgramRun run = program_test::runCommand(c.command);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.signal, c.signal);
    EXPECT_EQ(bool(program_test::endedCleanly(run)), c.clean);
    EXPECT_NE(run.output.find(c.clean ? "fine" : "printed"), std::string::npos) << run.output;
  }
}

TEST(RunProgram, TheGameProgramEndsCleanly) {
  const program_test::ProgramRun run = program_test::runProgram("--headless --frames 2");
  EXPECT_TRUE(program_test::endedCleanly(run));
  const program_test::ProgramRun bad = program_test::runProgram("--no-such-option");
  EXPECT_EQ(bad.exitStatus, 2) << bad.output;
  EXPECT_FALSE(program_test::endedCleanly(bad));
}

}  // namespace
