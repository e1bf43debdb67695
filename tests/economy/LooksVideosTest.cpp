// The looks page's video locks on the desktop stand-in, with the run's ad configuration and
// adapters beside it as the start-up leaves them: the video-locked look's pop-up button asks for
// videos until the look unlocks (stored), and a watch-video overlay counts the video it asked
// for under its own name. Each request pays its 20 coins.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/StoredKeys.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ads/StandInAds.h"
#include "platform/PreferenceStore.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "support/Fixtures.h"

using test_support::object;
using test_support::play;

namespace {

struct Looks : ::testing::Test {
  engine::Runtime rt{test_support::gameOptions()};
  engine::StandInAds* ads = rt.system<engine::StandInAds>();

  Looks() {
    platform::Reachability::force(true);
    // No remote documents: the holder keeps its own values.
    rt.setSettings(std::make_unique<platform::Settings>(platform::Settings::fromJson(
        nlohmann::json::parse(R"({"remote": {"permission_url": "", "ad_config_url": ""}})"))));
    for (int i = 0; i < engine::kAdNetworkCount; ++i)
      ads->config(static_cast<engine::AdNetwork>(i)) = {1.0, 1.0};
    ads->setAutoClose(false);
    rt.loadSceneNow("Wardrobe");
    rt.instantiate(engine::Prefab{"AdsManager"});
    play(rt, 1.5f);
  }
  // Asks through `path` and watches the video to its end.
  void watchThrough(const std::string& path) {
    object(rt, path).sendMessage("CallRewardedVideo");
    ASSERT_NE(ads->shown(), nullptr) << "a network had a video";
    play(rt, 5.5f);
    ASSERT_TRUE(ads->closeShown());
    play(rt, 1.5f);
  }
};

TEST_F(Looks, ThreeVideosUnlockTheDressAndTheOverlayCountsItsOwn) {
  platform::PreferenceStore& prefs = engine::prefs();
  const int wallet = prefs.getInt(stored_keys::TotalCoin);
  const std::string button = "Canvas/PrincessDressPopUp/Panel/VideoButton";
  for (int left : {2, 1}) {
    watchThrough(button);
    EXPECT_EQ(prefs.getInt(stored_keys::videosLeftKey("PrincessDress")), left);
    EXPECT_EQ(prefs.getInt(stored_keys::objectKey("PrincessDress")), 0);
  }
  watchThrough(button);
  EXPECT_EQ(prefs.getInt(stored_keys::objectKey("PrincessDress")), 1) << "the last video unlocks";

  watchThrough("SpaDay/Watch_video");
  EXPECT_EQ(prefs.getInt(stored_keys::objectKey("Watch_video")), 1);
  EXPECT_EQ(prefs.getInt(stored_keys::objectKey("PrincessDress")), 1);
  EXPECT_GE(prefs.getInt(stored_keys::TotalCoin), wallet + 4 * 20);
}

}  // namespace
