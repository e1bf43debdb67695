// The daily calendar on the real main page, on a clock the test sets: the first start, the day
// boundaries, the end of the list, double claims, an unreadable stored time, the prize paid
// into the wallet, the debug buttons and the play button while a prize waits.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "shell/DailyRewardUI.h"
#include "shell/DailyRewards.h"
#include "shell/DailyRewardsInterface.h"
#include "shell/Main_Page.h"
#include "support/Fixtures.h"
#include "support/Pointer.h"
#include "support/ShellFixture.h"

using namespace std::chrono_literals;
using engine::LocalTime;
using State = DailyRewardUI::DailyRewardState;

namespace {

// Time stands still until a test assigns `t`; running frames does not move it. The 60 minutes are
// the offset from UTC, which the stored claim time shows as "+01:00".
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
    options.dataDir = dataDir;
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
  std::filesystem::path dataDir;  // empty: the store lives in memory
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
  // Tiles are indexed from 0 and days are counted from 1, so the last of the seven is day 7.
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
  // The first 20 characters run up to the point before the fraction, and the offset starts at 27.
  // The seven fraction digits between them are left out of the comparison.
  EXPECT_EQ(prefs().getString("LastRewardTime").substr(0, 20), "2026-12-24T10:00:00.");
  EXPECT_EQ(prefs().getString("LastRewardTime").substr(27), "+01:00");
  EXPECT_EQ(window().tiles()[0]->state, State::CLAIMED);
  EXPECT_FALSE(claimShown()) << "the claimed prize is gone from the window at once";

  window().buttonCloseReward->click();
  rt->runFrames(1);
  EXPECT_FALSE(windowShown()) << "the window closes with the announcement";
  rt->findObjectOfType<Main_Page>()->OnClickPlaybtn();
  rt->runFrames(1);
  // The same call that stayed on the main page while the prize waited now loads the next scene.
  EXPECT_EQ(rt->sceneName(), "Selection");
}

// Closed, the calendar opens again from its button on the main page, as often as the child
// likes; and each day tile, a copy of the tile template, keeps its day's name at the top and
// the amount at the bottom (copies once lost their children's places: every text sat on the
// coin picture).
TEST_F(Calendar, TheMainPageButtonOpensTheClosedCalendarWithItsTilesLaidOut) {
  start();
  ASSERT_TRUE(windowShown());
  for (int visit = 0; visit < 2; ++visit) {
    window().buttonCloseWindow->click();
    rt->runFrames(1);
    ASSERT_FALSE(windowShown());
    test_support::tap(*rt, *rt->findByPath("Canvas/CalendarButton"));
    rt->runFrames(1);
    EXPECT_TRUE(windowShown()) << "visit " << visit;
    EXPECT_TRUE(claimShown()) << "day 1 still waits";
  }
  rt->system<engine::UiSystem>()->layout();
  for (const auto& tile : window().tiles()) {
    const float centre = tile->gameObject().getComponent<engine::UiRect>()->canvasCenter().y;
    const float day = tile->textDay->gameObject().getComponent<engine::UiRect>()->canvasCenter().y;
    const float amount =
        tile->textReward->gameObject().getComponent<engine::UiRect>()->canvasCenter().y;
    EXPECT_GT(std::abs(day - centre), 60.f) << tile->textDay->text;
    EXPECT_GT(std::abs(amount - centre), 60.f) << tile->textDay->text;
    EXPECT_GT(std::abs(day - amount), 150.f) << tile->textDay->text;
  }
}

TEST_F(Calendar, TheNextDayOffersTheNextPrizeAndTwoDaysAwayStartTheListAgain) {
  struct Case {
    LocalTime::Ticks after;
    int available;
  };
  // The rows sit on both sides of the two boundaries: nothing before 24 hours, the next prize from
  // 24 up to 48, day 1 again from 48. The casts are needed because fractional hours do not convert
  // to whole ticks implicitly. 23.98 hours leave 72 seconds to wait, hence the "00:01:1" below.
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
    // Drops the previous case's runtime before the next is built. The clock keeps its later time,
    // which does no harm, as the next claim is stored at that time and the gap counts from there.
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
    // 25 hours ago lies between the two boundaries, so day 7 follows day 6 instead of the list
    // starting over.
    p.setString("LastRewardTime", (clock->t + (-25h)).toRoundTrip());
    p.setInt("daycount", 6);
  });
  EXPECT_EQ(model().availableReward, 7);
  claim();
  EXPECT_EQ(prefs().getInt("daycount"), 7);
  // The new wallet's 100 coins and the 50 of day 7.
  EXPECT_EQ(prefs().getInt("TotalCoin"), 150);
  comeBack(24h);
  // Only 24 hours have passed, so this return to day 1 comes from reaching the end of the list,
  // not from staying away too long.
  EXPECT_EQ(model().availableReward, 1);
  EXPECT_EQ(model().lastReward, 0);
  claim();
  EXPECT_EQ(prefs().getInt("daycount"), 8) << "a restarted cycle counts as well";
  EXPECT_EQ(prefs().getInt("LastReward"), 1);
}

TEST_F(Calendar, ASecondClaimInTheSameFrameWritesTheErrorAndStoresNothing) {
  start();
  platform::log::Capture log;
  // Clicks the button directly because `claim` would run a frame, and both clicks must fall into
  // the same one.
  window().buttonClaim->click();
  const std::string stored = prefs().getString("LastRewardTime");
  window().buttonClaim->click();
  rt->runFrames(1);
  EXPECT_TRUE(log.containsError("Error! The player is trying to claim the same reward twice."));
  EXPECT_EQ(prefs().getInt("daycount"), 1);
  EXPECT_EQ(prefs().getInt("MY_REWARD_KEY"), 10);
  // One payment on top of 100; a second would have made 120.
  EXPECT_EQ(prefs().getInt("TotalCoin"), 110);
  EXPECT_EQ(prefs().getString("LastRewardTime"), stored);
}

TEST_F(Calendar, AnUnreadableStoredTimeCountsAsNoClaimAndTheNextClaimWritesAGoodOne) {
  // Capturing has to begin before `start`, since the error is written while the page loads and
  // runs its first frames.
  platform::log::Capture log;
  start([](platform::PreferenceStore& p) {
    p.setString("LastRewardTime", "24/12/2026 10:00:00");
    // With a readable recent time, a last reward of 3 would lead to day 4. Day 1 is expected
    // below, so the stored day does not count without its time.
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
  // One hour after the claim is still too early. The day added next brings the total to 25 hours,
  // past the 24 that the second prize needs, while the test's own clock stays put.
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
  // With the claim time gone the calendar is back where a first start begins, with day 1 ready to
  // claim.
  EXPECT_FALSE(prefs().hasKey("LastRewardTime"));
  EXPECT_EQ(model().availableReward, 1);
  EXPECT_TRUE(window().readyToClaim);
}

TEST_F(Calendar, CountersAtTheirLimitsHoldAndEveryTimeWrittenReadsBack) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* name;
    std::function<void(platform::PreferenceStore&)> stored;
    const char* key;
    int after;  // the key's value after the claim
  };
  const Case cases[] = {
      {"claims at the limit", [](auto& p) { p.setInt("daycount", kMax); }, "daycount", kMax},
      {"prize total near the limit", [](auto& p) { p.setInt("MY_REWARD_KEY", kMax - 3); },
       "MY_REWARD_KEY", kMax},
      // The main page has no coin bar: the prize goes straight into the stored wallet.
      {"wallet near the limit", [](auto& p) { p.setInt("TotalCoin", kMax - 3); }, "TotalCoin",
       kMax},
      // Ten years of debug offset at most, so the claim's time stays within what is read back.
      {"debug offset far ahead",
       [](auto& p) {
         p.setInt("DebugTime", kMax);
         p.setString("LastRewardTime", "2026-12-20T10:00:00.0000000+01:00");
       },
       "DebugTime", 10 * 366 * 24},
      {"debug offset far back",
       [](auto& p) {
         p.setInt("DebugTime", kMin);
         p.setString("LastRewardTime", "2026-12-20T10:00:00.0000000+01:00");
       },
       "DebugTime", -10 * 366 * 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dataDir = test_support::scratchDir("calendar-limits");
    start(c.stored);
    ASSERT_EQ(model().availableReward, 1);
    claim();
    EXPECT_EQ(prefs().getInt(c.key), c.after);
    const std::string written = prefs().getString("LastRewardTime");
    EXPECT_TRUE(LocalTime::parseRoundTrip(written).has_value()) << written;
    // The next start reads the claim back: nothing more to claim today.
    rt.reset();
    start();
    EXPECT_EQ(model().availableReward, 0) << "the prize is not paid again";
    rt.reset();
  }
  dataDir.clear();
}

TEST_F(Calendar, AClaimReachesTheDiskWholeOrNotAtAll) {
  dataDir = test_support::scratchDir("calendar-commit");
  start();
  window().buttonClaim->click();
  // No frame has ended, so no frame's commit has run: what the disk holds now is what a kill
  // at this moment would leave.
  auto disk = platform::PreferenceStore::open(dataDir / "prefs.sqlite");
  EXPECT_EQ(disk->getInt("TotalCoin"), 110);
  EXPECT_EQ(disk->getInt("MY_REWARD_KEY"), 10);
  EXPECT_EQ(disk->getInt("daycount"), 1);
  EXPECT_EQ(disk->getInt("LastReward"), 1);
  EXPECT_EQ(disk->getString("LastRewardTime"), prefs().getString("LastRewardTime"));
  EXPECT_FALSE(disk->getString("LastRewardTime").empty());
  disk.reset();
  rt.reset();
  dataDir.clear();
}

}  // namespace
