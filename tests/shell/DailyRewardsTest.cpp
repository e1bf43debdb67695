// The daily calendar on the real main page, on a clock the test sets: the first start, the day
// boundaries, the end of the list, double claims, an unreadable stored time, the prize paid
// into the wallet, the debug buttons and the play button while a prize waits.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "shell/DailyRewardUI.h"
#include "shell/DailyRewards.h"
#include "shell/DailyRewardsInterface.h"
#include "shell/Main_Page.h"
#include "support/Fixtures.h"
#include "support/ShellFixture.h"

using namespace std::chrono_literals;
using engine::LocalTime;
using State = DailyRewardUI::DailyRewardState;

namespace {

class ManualClock : public engine::Clock {
 public:
  LocalTime t = LocalTime::fromWallClock(2026, 12, 24, 10, 0, 0, 60min);
  LocalTime now() const override { return t; }
};

class Calendar : public ::testing::Test {
 protected:
  // Opens the main page with whatever the store holds; `before` fills the store first.
  void start(const std::function<void(platform::PreferenceStore&)>& before = {}) {
    auto options = test_support::gameOptions();
    options.clock = clock;
    rt = std::make_unique<engine::Runtime>(options);
    if (before) before(rt->prefs());
    rt->loadSceneNow("Main_Menu");
    rt->runFrames(3);
  }
  DailyRewards& model() { return *rt->findObjectOfType<DailyRewards>(); }
  DailyRewardsInterface& window() { return *rt->findObjectOfType<DailyRewardsInterface>(); }
  bool windowShown() { return window().canvas->gameObject().activeSelf(); }
  bool claimShown() { return window().buttonClaim->gameObject().activeSelf(); }
  std::string timeDue() { return window().textTimeDue->text; }
  platform::PreferenceStore& prefs() { return rt->prefs(); }
  void claim() {
    window().buttonClaim->click();
    rt->runFrames(1);
  }
  // The moment the last claim was stored.
  LocalTime claimedAt() { return *LocalTime::parseRoundTrip(prefs().getString("LastRewardTime")); }
  // The device clock moves on to `after` past the last claim while the game is in the
  // background; the game comes back to the front.
  void comeBack(LocalTime::Ticks after) {
    clock->t = claimedAt() + after;
    rt->pause(true);
    rt->pause(false);
    rt->runFrames(2);
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::unique_ptr<engine::Runtime> rt;
};

TEST_F(Calendar, FirstStartOffersDayOneOpensTheWindowAndPaysTheCoinsIntoTheWallet) {
  start();
  EXPECT_EQ(model().availableReward, 1);
  EXPECT_TRUE(windowShown());
  EXPECT_TRUE(claimShown());
  EXPECT_TRUE(window().readyToClaim);
  EXPECT_EQ(timeDue(), "You can claim your reward!");
  ASSERT_EQ(window().tiles().size(), 7u);
  EXPECT_EQ(window().tiles()[0]->state, State::UNCLAIMED_AVAILABLE);
  EXPECT_EQ(window().tiles()[1]->state, State::UNCLAIMED_UNAVAILABLE);
  EXPECT_EQ(window().tiles()[6]->textDay->text, "Day 7");

  // Play while the window is up and a prize waits: the reward pop-up, no scene load.
  rt->findObjectOfType<Main_Page>()->OnClickPlaybtn();
  rt->runFrames(1);
  EXPECT_EQ(rt->sceneName(), "Main_Menu");

  claim();
  EXPECT_EQ(window().textReward->text, "You Have Recvieved 10 Coins ");
  EXPECT_TRUE(window().panelReward->activeSelf());
  EXPECT_EQ(prefs().getInt("TotalCoin"), 110) << "a new wallet of 100 and the 10 coins of day 1";
  EXPECT_EQ(prefs().getInt("MY_REWARD_KEY"), 10);
  EXPECT_EQ(prefs().getInt("LastReward"), 1);
  EXPECT_EQ(prefs().getString("LastRewardTime").substr(0, 20), "2026-12-24T10:00:00.");
  EXPECT_EQ(prefs().getString("LastRewardTime").substr(27), "+01:00");
  EXPECT_EQ(window().tiles()[0]->state, State::CLAIMED);
  EXPECT_FALSE(claimShown()) << "the claimed prize is gone from the window at once";

  window().buttonCloseReward->click();
  rt->runFrames(1);
  EXPECT_FALSE(windowShown()) << "the window closes with the announcement";
  rt->findObjectOfType<Main_Page>()->OnClickPlaybtn();
  rt->runFrames(1);
  EXPECT_EQ(rt->sceneName(), "Selection");
}

TEST_F(Calendar, TheNextDayOffersTheNextPrizeAndTwoDaysAwayStartTheListAgain) {
  struct Case {
    LocalTime::Ticks after;
    int available;
  };
  const Case cases[] = {
      {std::chrono::duration_cast<LocalTime::Ticks>(std::chrono::duration<double>(23.98 * 3600)),
       0},
      {24h, 2},
      {std::chrono::duration_cast<LocalTime::Ticks>(std::chrono::duration<double>(47.9 * 3600)), 2},
      {48h, 1},
  };
  for (const Case& c : cases) {
    const double hours = std::chrono::duration<double, std::ratio<3600>>(c.after).count();
    SCOPED_TRACE(hours);
    rt.reset();
    start();
    claim();
    comeBack(c.after);
    EXPECT_EQ(model().availableReward, c.available);
    EXPECT_EQ(window().readyToClaim, c.available > 0);
    EXPECT_EQ(claimShown(), c.available > 0);
    if (c.available == 0) {
      // 0.02 hours left: a little over a minute.
      EXPECT_EQ(timeDue().rfind("Come back in 00:01:1", 0), 0u) << timeDue();
      EXPECT_NE(timeDue().find(" for your next reward"), std::string::npos);
    }
  }
}

TEST_F(Calendar, ClaimingTheLastDayStartsTheListAgainAndEveryClaimCountsOneDay) {
  start([&](platform::PreferenceStore& p) {
    p.setInt("LastReward", 6);
    p.setString("LastRewardTime", (clock->t + (-25h)).toRoundTrip());
    p.setInt("daycount", 6);
  });
  EXPECT_EQ(model().availableReward, 7);
  claim();
  EXPECT_EQ(prefs().getInt("daycount"), 7);
  EXPECT_EQ(prefs().getInt("TotalCoin"), 150);
  comeBack(24h);
  EXPECT_EQ(model().availableReward, 1);
  EXPECT_EQ(model().lastReward, 0);
  claim();
  EXPECT_EQ(prefs().getInt("daycount"), 8) << "a restarted cycle counts as well";
  EXPECT_EQ(prefs().getInt("LastReward"), 1);
}

TEST_F(Calendar, ASecondClaimInTheSameFrameWritesTheErrorAndStoresNothing) {
  start();
  platform::log::Capture log;
  window().buttonClaim->click();
  const std::string stored = prefs().getString("LastRewardTime");
  window().buttonClaim->click();
  rt->runFrames(1);
  EXPECT_TRUE(log.containsError("Error! The player is trying to claim the same reward twice."));
  EXPECT_EQ(prefs().getInt("daycount"), 1);
  EXPECT_EQ(prefs().getInt("MY_REWARD_KEY"), 10);
  EXPECT_EQ(prefs().getInt("TotalCoin"), 110);
  EXPECT_EQ(prefs().getString("LastRewardTime"), stored);
}

TEST_F(Calendar, AnUnreadableStoredTimeCountsAsNoClaimAndTheNextClaimWritesAGoodOne) {
  platform::log::Capture log;
  start([](platform::PreferenceStore& p) {
    p.setString("LastRewardTime", "24/12/2026 10:00:00");
    p.setInt("LastReward", 3);
  });
  int reported = 0;
  for (const auto& line : log.lines())
    if (line.level == platform::log::Level::Error &&
        line.text.find("\"24/12/2026 10:00:00\" cannot be read") != std::string::npos)
      ++reported;
  EXPECT_EQ(reported, 1) << "said once, not every frame";
  EXPECT_EQ(model().availableReward, 1);
  EXPECT_TRUE(windowShown());
  claim();
  EXPECT_TRUE(LocalTime::parseRoundTrip(prefs().getString("LastRewardTime")).has_value());
  EXPECT_EQ(prefs().getInt("LastReward"), 1);
  EXPECT_EQ(model().availableReward, 0);
}

TEST_F(Calendar, TheDebugButtonsMoveTheCalendarsClockOn) {
  start();
  claim();
  window().buttonAdvanceHour->click();
  EXPECT_EQ(model().availableReward, 0);
  window().buttonAdvanceDay->click();
  rt->runFrames(1);
  EXPECT_EQ(model().availableReward, 2);
  EXPECT_TRUE(claimShown());
  claim();
  EXPECT_EQ(prefs().getInt("DebugTime"), 25) << "the offset's whole hours go with the claim";

  window().buttonReset->click();
  rt->runFrames(2);
  EXPECT_FALSE(prefs().hasKey("LastRewardTime"));
  EXPECT_EQ(model().availableReward, 1);
  EXPECT_TRUE(window().readyToClaim);
}

}  // namespace
