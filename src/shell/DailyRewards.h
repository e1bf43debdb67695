// The daily calendar's model: which day's prize may be claimed now, and the claims stored in
// the preference store. Coming back a day after the last claim offers the next day's prize;
// two days or more away, or a claimed last day, starts the list again at day 1.
#pragma once

#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/LocalTime.h"
#include "shell/DailyRewardsCore.h"
#include "shell/Reward.h"

class DailyRewards : public DailyRewardsCore<DailyRewards> {
 public:
  static constexpr const char* kObjectName = "DailyRewards";
  static constexpr const char* kClaimedTwice =
      "Error! The player is trying to claim the same reward twice.";

  // The prize of day 1, 2, ... in order.
  std::vector<Reward> rewards;
  // Day whose prize may be claimed now; 0 when none.
  int availableReward = 0;
  // Day of the last claim (0 once the cycle starts again).
  int lastReward = 0;
  // The window opens at start even when there is nothing to claim.
  bool keepOpen = true;
  // Told the day of every successful claim.
  Listeners<int> onClaimPrize;
  // Added to the clock by the debug buttons; zero in play.
  engine::LocalTime::Ticks debugTime{0};

  void ClaimPrize();
  void CheckRewards();
  // Time left until the next prize (negative once it is due).
  engine::LocalTime::Ticks GetTimeDifference() const;
  const Reward& GetReward(int day) const;
  void Reset();
  // Forgets the time of the last claim in this run (the debug reset).
  void forgetLastRewardTime() { lastRewardTime = engine::LocalTime::min(); }

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  // `debugTime` within its bound, as every reading of the clock adds it.
  engine::LocalTime::Ticks offset() const;

  engine::LocalTime lastRewardTime = engine::LocalTime::min();
  // The stored time already reported as unreadable, so the log says it once.
  std::string reportedBadTime_;
};
