// The game program played from its first screen with a script of taps, headless: the
// loading screen, the first daily prize and the play button of the main menu, then the
// selection screen, where the character menu is opened, the sound muted and unmuted and the
// menu closed again.
#include <gtest/gtest.h>

#include <string>

#include "platform/PreferenceStore.h"
#include "support/Fixtures.h"
#include "support/RunProgram.h"
#include "support/ShellFixture.h"

namespace {

// The stored sound switch after playing the walkthrough up to frame `frames` (0: all of it).
int storedSound(const std::string& name, int frames, std::string& out) {
  auto data = test_support::scratchDir(name);
  const std::string script =
      std::string(SALON_SOURCE_DIR) + "/tests/scripts/menu_walkthrough.jsonl";
  out = test_support::runSalon("--headless --script " + script + " --data-dir " + data.string() +
                               " --stats" + (frames ? " --frames " + std::to_string(frames) : ""));
  auto prefs = platform::PreferenceStore::open(data / "prefs.sqlite");
  const int sound = prefs->getInt("Sound");
  prefs.reset();
  std::filesystem::remove_all(data);
  return sound;
}

TEST(Walkthrough, FromTheLoadingScreenThroughTheMainMenuToTheLevels) {
  constexpr int kMuted = 1, kAudible = 2;
  std::string out;
  // The first daily prize is claimed on the main page on the way; the speaker is tapped at
  // 11 s (muted) and again at 12 s (sound back on).
  EXPECT_EQ(storedSound("walkthrough-muted", 690, out), kMuted) << out;
  EXPECT_NE(out.find(" scene=Selection "), std::string::npos) << out;
  EXPECT_EQ(storedSound("walkthrough", 0, out), kAudible) << out;
  EXPECT_NE(out.find(" scene=Selection "), std::string::npos) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}

}  // namespace
