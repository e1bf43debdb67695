// Level completion: the pop-up drops its big coins into shuffled slots, every tap pays a coin
// and a star, the last tap opens the counter with praise, the count-up shows the level's
// coins and the next button leads to the selection screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "core/GameManager.h"
#include "economy/CoinHandler.h"
#include "economy/CoinMethod.h"
#include "economy/PopUpHandler.h"
#include "economy/RewardRandom.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/Pointer.h"

using test_support::loadFixture;
using test_support::object;
using test_support::play;

namespace {

CoinHandler& coins() {
  return *CoinHandler::Instance.get().get();
}

PopUpHandler& popUps() {
  return *PopUpHandler::Instance.get().get();
}

// Six big coins, slots in scene order, every landed coin idles with the first effect.
void sixCoins() {
  RewardRandom::SetSource([](int lo, int hi) { return lo == 5 && hi == 7 ? 6 : lo; });
}

std::vector<engine::GameObject*> bigCoinFaces(engine::Runtime& rt) {
  std::vector<engine::GameObject*> faces;
  for (engine::Transform* t : object(rt, "CoinBar").transform().children())
    if (t->gameObject().name == "BigCoin(Clone)") faces.push_back(&t->child(0)->gameObject());
  return faces;
}

bool counterOpen(engine::Runtime& rt) {
  return object(rt, "CoinBar/LevelComplete/Counter").activeSelf();
}

}  // namespace

TEST(LevelComplete, TappingEveryBigCoinPaysCountsUpAndLeadsOn) {
  engine::Runtime rt(test_support::gameOptions());
  sixCoins();
  loadFixture(rt, "coins_level");
  play(rt, 3.f);  // the welcome flights: 102 coins, 2 earned
  ASSERT_EQ(rt.prefs().getInt("TotalCoin"), 102);
  platform::log::Capture log;

  popUps().Active_LevelComplete_CoinPopUp();
  EXPECT_TRUE(object(rt, "CoinBar/LevelComplete/Blocker").activeSelf());
  EXPECT_FALSE(object(rt, "CoinBar/LevelComplete/NextArea/NextButton")
                   .getComponent<engine::Button>()
                   ->enabled());
  play(rt, 1.6f);  // 0.1 s before the first drop, 0.1 s apart, 0.7 s to land

  std::vector<engine::GameObject*> faces = bigCoinFaces(rt);
  ASSERT_EQ(faces.size(), 6u);
  for (std::size_t i = 0; i < faces.size(); ++i) {
    engine::Vec3 slot = object(rt, "CoinBar/LevelComplete/Panel/Slots/Slot" + std::to_string(i + 1))
                            .transform()
                            .position();
    EXPECT_NEAR(faces[i]->transform().position().x, slot.x, 1e-3f);
    EXPECT_NEAR(faces[i]->transform().position().y, slot.y, 0.05f);
  }

  for (std::size_t i = 0; i < 5; ++i) {
    test_support::tap(rt, faces[i]->transform().position().xy());
    play(rt, 0.3f);
  }
  EXPECT_FALSE(counterOpen(rt));
  EXPECT_EQ(log.count("AvtiveNext PopUp"), 0);
  test_support::tap(rt, faces[5]->transform().position().xy());
  play(rt, 0.2f);
  EXPECT_TRUE(counterOpen(rt));
  EXPECT_EQ(log.count("AvtiveNext PopUp"), 1);
  EXPECT_FALSE(object(rt, "CoinBar/LevelComplete/Panel/Header").activeSelf());
  play(rt, 0.35f);
  EXPECT_TRUE(
      object(rt, "Sound_Manager/WelDonMy").getComponent<engine::AudioSource>()->isPlaying());
  play(rt, 0.3f);
  EXPECT_TRUE(
      object(rt, "Sound_Manager/CelClapping").getComponent<engine::AudioSource>()->isPlaying());

  play(rt, 4.f);
  EXPECT_TRUE(bigCoinFaces(rt).empty());
  EXPECT_EQ(rt.prefs().getInt("TotalCoin"), 102 + 6);
  EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, 2 + 12);
  // The count-up was started before the last coin's own count, as the flow has it.
  EXPECT_EQ(
      object(rt, "CoinBar/LevelComplete/Counter/EarnCoinText").getComponent<engine::Text>()->text,
      "13");
  engine::GameObject& next = object(rt, "CoinBar/LevelComplete/Counter/LeaveButton");
  EXPECT_TRUE(next.activeSelf());
  EXPECT_NEAR(next.transform().localScale().x, 1.f, 1e-4f);

  coins().DoubleTheEarnCoin();
  EXPECT_EQ(rt.prefs().getInt("TotalCoin"), 108 + 28);

  test_support::tap(rt, next.transform().position().xy());
  EXPECT_TRUE(log.contains("Load Next Scene Here!. "));
  EXPECT_EQ(rt.sceneName(), "Selection");
}

TEST(LevelComplete, ABigCoinPaysOnceHoweverOftenItIsTapped) {
  engine::Runtime rt(test_support::gameOptions());
  sixCoins();
  loadFixture(rt, "coins_level");
  play(rt, 3.f);
  popUps().Active_LevelComplete_CoinPopUp();
  play(rt, 1.6f);
  engine::GameObject* face = bigCoinFaces(rt).at(0);
  face->sendMessage("DestroyCoin");
  rt.tick(1 / 60.f);
  face->sendMessage("DestroyCoin");
  play(rt, 0.3f);
  EXPECT_EQ(coins()._CountStar, 1);
  EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, 2 + 2);
  play(rt, 2.f);
  EXPECT_EQ(rt.prefs().getInt("TotalCoin"), 102 + 1);
}

TEST(LevelComplete, AnEmptyCountUpStillShowsTheNextButton) {
  engine::Runtime rt(test_support::gameOptions());
  loadFixture(rt, "coins_level");
  play(rt, 3.f);
  auto* text =
      object(rt, "CoinBar/LevelComplete/Counter/EarnCoinText").getComponent<engine::Text>();
  const std::string before = text->text;
  engine::GameObject& next = object(rt, "CoinBar/LevelComplete/Counter/LeaveButton");
  coins().startRoutine(coins().AddCoinEffectInCoinPopUp(0));
  play(rt, 1.45f);
  EXPECT_FALSE(next.activeSelf());
  play(rt, 0.1f);
  EXPECT_TRUE(next.activeSelf());
  EXPECT_EQ(text->text, before);
  play(rt, 0.5f);
  EXPECT_NEAR(next.transform().localScale().x, 1.f, 1e-4f);
}

TEST(LevelComplete, PraiseNeedsTheSoundService) {
  struct Case {
    const char* fixture;
    bool praised;
  };
  for (const Case& c : {Case{"coins_level", true}, Case{"coins_quiet_level", false}}) {
    SCOPED_TRACE(c.fixture);
    engine::Runtime rt(test_support::gameOptions());
    loadFixture(rt, c.fixture);
    play(rt, 3.f);
    platform::log::Capture log;
    popUps().ActiveLevelComplete_CoinCounterPopUp();
    play(rt, 0.8f);
    EXPECT_EQ(log.contains("'/Sound Halper'/ Not ACtive"), !c.praised);
    if (c.praised) {
      EXPECT_TRUE(
          object(rt, "Sound_Manager/CelClapping").getComponent<engine::AudioSource>()->isPlaying());
    }
  }
}

// The slot order is a fair shuffle: always a permutation, and every order equally likely.
// Three slots have six orders; over 60,000 shuffles each turns up 10,000 times give or take
// a few hundred, where the usual mistakes are far off (drawing from the whole array gives
// 8,889 or 11,111; drawing past the current slot never leaves a slot in place, 0).
TEST(LevelComplete, SlotsAreShuffledFairly) {
  engine::Runtime rt(test_support::gameOptions());
  std::mt19937 generator(20261224);
  RewardRandom::SetSource(
      [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(generator); });
  for (int round = 0; round < 200; ++round) {
    std::vector<int> slots = {0, 1, 2, 3, 4, 5, 6};
    CoinHandler::ShuffleArray(slots);
    std::vector<int> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  }
  std::map<std::vector<int>, int> orders;
  constexpr int kRounds = 60000;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<int> slots = {0, 1, 2};
    CoinHandler::ShuffleArray(slots);
    ++orders[slots];
  }
  EXPECT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders)
    EXPECT_NEAR(count, kRounds / 6, 450) << order[0] << order[1] << order[2];
}
