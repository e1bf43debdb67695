// The level locks of the real selection screen: paying the exact price, one coin short, a
// stored value that is not 1, two locks opening the shared pop-up one after the other, and
// the price that follows the daily prizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "economy/LevelLock.h"
#include "economy/UnlockLevelWithCoin.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "platform/PreferenceStore.h"
#include "platform/Toast.h"
#include "support/Pointer.h"

namespace {

// Keeps the toasts in the order they were shown, with the duration folded into the text, so one
// string comparison checks both wording and length.
struct ToastRecorder : platform::Toast::Backend {
  std::vector<std::string> shown;
  void show(std::string text, bool longDuration) override {
    shown.push_back(text + (longDuration ? " (long)" : " (short)"));
  }
};

class Locks : public ::testing::Test {
 protected:
  void start(int wallet, const std::function<void(platform::PreferenceStore&)>& before = {}) {
    platform::Toast::setBackend(&toasts);
    rt = std::make_unique<engine::Runtime>(test_support::gameOptions());
    rt->prefs().setInt("TotalCoin", wallet);
    if (before) before(rt->prefs());
    rt->loadSceneNow("Selection");
    test_support::play(*rt, 0.1f);
  }
  void TearDown() override {
    rt.reset();
    platform::Toast::setBackend(nullptr);
  }
  LevelLock* lock(const std::string& name) {
    engine::GameObject* o = rt->findByPath("Canvas/Content/" + name);
    return o ? o->getComponent<LevelLock>() : nullptr;
  }
  engine::Button& levelButton(int n) {
    return *rt->findByPath("Canvas/Content/Level" + std::to_string(n))
                ->getComponent<engine::Button>();
  }
  UnlockLevelWithCoin& popUp() { return *rt->findObjectOfType<UnlockLevelWithCoin>(); }
  // Taps the lock, waits for its shake and the OK button to be wired, presses OK.
  void buy(LevelLock& l) {
    l.gameObject().getComponent<engine::Button>()->click();
    test_support::play(*rt, 0.5f);
    pressOk();
  }
  void pressOk() {
    auto buttons = popUp()._OkBtn->getComponents<engine::Button>();
    ASSERT_EQ(buttons.size(), 1u) << "the OK button has exactly one handler";
    buttons[0]->click();
    test_support::play(*rt, 0.1f);
  }
  ToastRecorder toasts;
  std::unique_ptr<engine::Runtime> rt;
};

TEST_F(Locks, TheFirstLevelIsOpenAndTheColourLevelStartsLocked) {
  start(100);
  EXPECT_TRUE(levelButton(1).enabled());
  EXPECT_EQ(lock("Level1/Level2Lock"), nullptr);
  ASSERT_NE(lock("Level2/Level2Lock"), nullptr);
  EXPECT_FALSE(levelButton(2).enabled());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(rt->prefs().getInt("Level2Lock", -1), 0) << "created locked";
  EXPECT_EQ(lock("Level2/Level2Lock")->_PriceText->text, "100");
}

// A locked level answers its tap at once: the lock shakes, and its pop-up opens when the shake
// is over; a second tap during the shake opens nothing twice. The lock ends where it started.
TEST_F(Locks, ATappedLockShakesFirstAndThenOpensItsPopUp) {
  start(100);
  LevelLock& l = *lock("Level2/Level2Lock");
  auto* rect = l.gameObject().getComponent<engine::UiRect>();
  const engine::Vec2 rest = rect->anchoredPosition();
  engine::Button& tapArea = *l.gameObject().getComponent<engine::Button>();
  tapArea.click();
  float farthest = 0;
  for (int frame = 0; frame < 12; ++frame) {
    test_support::play(*rt, 1 / 60.f);
    farthest = std::max(farthest, std::abs(rect->anchoredPosition().x - rest.x));
    if (frame == 6) tapArea.click();
  }
  EXPECT_GT(farthest, 5.f) << "the lock shook";
  EXPECT_FALSE(popUp()._PopUp->activeSelf()) << "not before the shake is over";
  test_support::play(*rt, 0.3f);
  EXPECT_TRUE(popUp()._PopUp->activeSelf());
  EXPECT_EQ(rect->anchoredPosition(), rest);
  pressOk();
  EXPECT_EQ(rt->prefs().getInt("TotalCoin"), 0) << "paid once";
}

TEST_F(Locks, TheExactPriceUnlocksTheLevelAndLeavesNothing) {
  start(100);
  buy(*lock("Level2/Level2Lock"));
  EXPECT_EQ(rt->prefs().getInt("TotalCoin"), 0);
  EXPECT_EQ(rt->prefs().getInt("Level2Lock"), 1);
  EXPECT_EQ(lock("Level2/Level2Lock"), nullptr) << "the lock is gone";
  EXPECT_TRUE(levelButton(2).enabled());
  EXPECT_FALSE(popUp()._PopUp->activeSelf());
  EXPECT_TRUE(toasts.shown.empty());
}

TEST_F(Locks, OneCoinShortShowsTheToastKeepsThePopUpOpenAndChangesNothing) {
  // One below the price of 100, the closest wallet that must be refused.
  start(99);
  buy(*lock("Level2/Level2Lock"));
  EXPECT_EQ(toasts.shown, (std::vector<std::string>{"Not Enough Coins! (long)"}));
  EXPECT_TRUE(popUp()._PopUp->activeSelf());
  EXPECT_EQ(popUp()._CoinText->text, "Unlock Level With 100");
  EXPECT_EQ(rt->prefs().getInt("TotalCoin"), 99);
  EXPECT_EQ(rt->prefs().getInt("Level2Lock"), 0);
  EXPECT_NE(lock("Level2/Level2Lock"), nullptr);
  EXPECT_FALSE(levelButton(2).enabled());
}

TEST_F(Locks, AStoredValueOtherThanOneIsLockedAndAStoredOneIsOpenAtTheNextStart) {
  // The wallet of 500 covers the price of 100 and must stay whole: a level opened by its stored 1
  // is not charged again.
  for (int stored : {2, 1}) {
    SCOPED_TRACE(stored);
    start(500, [&](platform::PreferenceStore& p) { p.setInt("Level2Lock", stored); });
    EXPECT_EQ(lock("Level2/Level2Lock") != nullptr, stored != 1);
    EXPECT_EQ(levelButton(2).enabled(), stored == 1);
    EXPECT_EQ(rt->prefs().getInt("TotalCoin"), 500);
    rt.reset();
  }
}

TEST_F(Locks, OpeningLockAThenLockBPaysForLockBOnly) {
  start(150);
  // A second lock, on the first level's button, cheaper than the colour level's.
  engine::GameObject* a = rt->instantiate(engine::Prefab{"LockOverlay"},
                                          &rt->findByPath("Canvas/Content/Level1")->transform());
  a->name = "LockA";
  a->getComponent<LevelLock>()->_CoinToUnlock = 30;
  test_support::play(*rt, 0.1f);
  LevelLock& b = *lock("Level2/Level2Lock");

  // B opens the pop-up while A's rewiring still waits: only B's goes on. (Each opens when its
  // shake is over, B's 0.05 s after A's.)
  a->getComponent<engine::Button>()->click();
  test_support::play(*rt, 0.05f);
  b.gameObject().getComponent<engine::Button>()->click();
  test_support::play(*rt, 0.4f);
  EXPECT_EQ(popUp()._CoinText->text, "Unlock Level With 100");
  test_support::play(*rt, 0.3f);
  pressOk();
  EXPECT_EQ(rt->prefs().getInt("TotalCoin"), 50);
  EXPECT_EQ(rt->prefs().getInt("Level2Lock"), 1);
  EXPECT_EQ(rt->prefs().getInt("LockA"), 0);
  EXPECT_FALSE(levelButton(1).enabled()) << "A still locks its level";
}

TEST_F(Locks, APriceByDaysFollowsTheDailyPrizesClaimed) {
  struct Case {
    int daycount, price;
  };
  for (Case c : {Case{0, 100}, Case{1, 5}, Case{4, 30}, Case{8, 60}, Case{9, 100}}) {
    SCOPED_TRACE(c.daycount);
    start(500, [&](platform::PreferenceStore& p) { p.setInt("daycount", c.daycount); });
    engine::GameObject* a = rt->instantiate(engine::Prefab{"LockOverlay"},
                                            &rt->findByPath("Canvas/Content/Level1")->transform());
    a->getComponent<LevelLock>()->_PriceByDays = true;
    test_support::play(*rt, 0.1f);
    EXPECT_EQ(a->getComponent<LevelLock>()->_CoinToUnlock, c.price);
    EXPECT_EQ(a->getComponent<LevelLock>()->_PriceText->text, std::to_string(c.price));
    rt.reset();
  }
}

}  // namespace
