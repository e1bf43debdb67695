// Levels pay through the core's wallet, which the scene's coin handler is: a coin given at a
// spot reaches the stored wallet, and once the handler is gone (its object destroyed, or a
// scene without one) paying is an error that says so, never a call into what is gone.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/LevelRewards.h"
#include "engine/Runtime.h"
#include "platform/PreferenceStore.h"
#include "support/Fixtures.h"

namespace {

using test_support::loadFixture;
using test_support::object;
using test_support::play;

std::string errorOf(void (*pay)(engine::Runtime&), engine::Runtime& rt) {
  try {
    pay(rt);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(LevelRewards, ACoinGivenAtASpotReachesTheStoredWallet) {
  engine::Runtime rt(test_support::gameOptions());
  loadFixture(rt, "coins_level");
  play(rt, 2.f);  // the welcome flights have landed
  ASSERT_EQ(rt.prefs().getInt("TotalCoin"), 102);

  level_rewards::giveCoinAt(object(rt, "Spot").transform());
  play(rt, 2.f);
  EXPECT_EQ(rt.prefs().getInt("TotalCoin"), 103);
}

TEST(LevelRewards, PayingWithNoWalletOrPopUpIsAnErrorThatSaysSo) {
  engine::Runtime rt(test_support::gameOptions());
  loadFixture(rt, "coins_level");
  play(rt, 0.1f);
  engine::destroy(&object(rt, "CoinBar"));
  play(rt, 0.1f);

  EXPECT_EQ(
      errorOf([](engine::Runtime& r) { level_rewards::giveCoinAt(object(r, "Spot").transform()); },
              rt),
      "the scene has no CoinHandler");
  EXPECT_EQ(errorOf(
                [](engine::Runtime& r) {
                  level_rewards::giveCoinAndStarAt(object(r, "Spot").transform());
                },
                rt),
            "the scene has no CoinHandler");
  EXPECT_EQ(errorOf([](engine::Runtime&) { level_rewards::openLevelComplete(); }, rt),
            "the scene has no PopUpHandler");
}

}  // namespace
