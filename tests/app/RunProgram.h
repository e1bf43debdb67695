// Runs the real game program headless with the given arguments and returns everything it
// printed (standard output and error). Logging is forced to the information level so tests
// can read the game's log lines whatever the caller's environment says.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace program_test {

inline std::string runSalon(const std::string& arguments) {
  const std::string command = "SALON_LOG=info SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                              std::string(SALON_PROGRAM) + " " + arguments + " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

// How every level's playthrough ends: the level-complete pop-up was counted and left for the
// selection screen, and nothing went wrong on the way.
inline void expectBackOnTheLevelsAfterThePopUp(const std::string& out) {
  EXPECT_NE(out.find(" scene=Selection "), std::string::npos) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_NE(out.find("AvtiveNext PopUp"), std::string::npos) << out;
  EXPECT_NE(out.find("Load Next Scene Here!. "), std::string::npos) << out;
}

}  // namespace program_test
