// The game program played from its first screen with a script of taps, headless: the
// loading screen, the play button of the main menu, then the selection screen, where the
// character menu is opened, the sound muted and unmuted and the menu closed again.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "ShellTestSupport.h"

namespace {

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

TEST(Walkthrough, FromTheLoadingScreenThroughTheMainMenuToTheLevels) {
  auto data = shell_test::freshDataDir("walkthrough");
  const std::string script =
      std::string(SALON_SOURCE_DIR) + "/tests/scripts/menu_walkthrough.jsonl";
  const std::string out =
      run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(SALON_PROGRAM) +
          " --headless --script " + script + " --data-dir " + data.string() + " --stats 2>&1");
  EXPECT_NE(out.find(" scene=Selection "), std::string::npos) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  std::filesystem::remove_all(data);
}

}  // namespace
