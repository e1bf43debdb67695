// Runs the real game program headless with the given arguments and returns everything it
// printed (standard output and error) with how it ended. Logging is forced to the
// information level so tests can read the game's log lines whatever the caller's environment
// says. runSalon() fails the calling test when the program exits with a non-zero status or
// dies of a signal: a crash at teardown is a failure even when the output looks right.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test_support {

struct ProgramRun {
  std::string output;
  bool started = false;
  int exitStatus = -1;  // when it exited
  int signal = 0;       // when a signal ended it
};

// Runs a shell command, collecting its output and how it ended.
inline ProgramRun runCommand(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  run.started = true;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  if (status == -1) {
    run.started = false;
  } else if (WIFEXITED(status)) {
    run.exitStatus = WEXITSTATUS(status);
    // The shell reports a child killed by a signal as 128 + the signal.
    if (run.exitStatus > 128 && run.exitStatus < 128 + 65) run.signal = run.exitStatus - 128;
  } else if (WIFSIGNALED(status)) {
    run.signal = WTERMSIG(status);
  }
  return run;
}

// Success when the run started and exited with status 0.
inline testing::AssertionResult endedCleanly(const ProgramRun& run) {
  if (!run.started) return testing::AssertionFailure() << "the program could not be started";
  if (run.signal != 0)
    return testing::AssertionFailure() << "the program died of signal " << run.signal << "\n"
                                       << run.output;
  if (run.exitStatus != 0)
    return testing::AssertionFailure()
           << "the program exited with status " << run.exitStatus << "\n"
           << run.output;
  return testing::AssertionSuccess();
}

inline ProgramRun runProgram(const std::string& arguments) {
  return runCommand("SALON_LOG=info SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                    std::string(SALON_PROGRAM) + " " + arguments + " 2>&1");
}

// The program's output; the test fails unless the program ended cleanly.
inline std::string runSalon(const std::string& arguments) {
  ProgramRun run = runProgram(arguments);
  EXPECT_TRUE(endedCleanly(run)) << "salon " << arguments;
  return run.output;
}

}  // namespace test_support
