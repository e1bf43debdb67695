// The daily calendar's model and its stored claims.
#include "shell/DailyRewards.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "core/StoredKeys.h"
#include "engine/Registry.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

SALON_COMPONENT(DailyRewards);

namespace {

using Ticks = engine::LocalTime::Ticks;
constexpr Ticks kDay = std::chrono::hours{24};
}  // namespace

void DailyRewards::fields(engine::Fields& f) {
  f("rewards", rewards);
  f("availableReward", availableReward);
  f("lastReward", lastReward);
  f("keepOpen", keepOpen);
}

void DailyRewards::methods(engine::Methods& m) {
  m("ClaimPrize", &DailyRewards::ClaimPrize);
  m("CheckRewards", &DailyRewards::CheckRewards);
  m("Reset", &DailyRewards::Reset);
}

void DailyRewards::Start() {
  DailyRewardsCore::Start();
  debugTime = std::chrono::hours{engine::prefs().getInt(stored_keys::DebugTime)};
  CheckRewards();
  reportInitialized(false, "");
}

void DailyRewards::OnApplicationPause(bool paused) {
  DailyRewardsCore::OnApplicationPause(paused);
  CheckRewards();
}

void DailyRewards::CheckRewards() {
  platform::PreferenceStore& prefs = engine::prefs();
  std::string text = prefs.getString(stored_keys::LastRewardTime);
  lastReward = prefs.getInt(stored_keys::LastReward);
  if (text.empty()) {
    availableReward = 1;
    return;
  }
  auto parsed = engine::LocalTime::parseRoundTrip(text);
  if (!parsed) {
    // An unreadable time must not lock the calendar for good: it counts as no claim yet,
    // and the next claim writes a good one over it.
    if (reportedBadTime_ != text) {
      platform::log::error(
          "Daily rewards: the stored time of the last claim \"{}\" cannot be "
          "read; counting it as no claim yet",
          text);
      reportedBadTime_ = text;
    }
    availableReward = 1;
    return;
  }
  lastRewardTime = *parsed;
  const Ticks since = now + debugTime - lastRewardTime;
  const double hours = std::chrono::duration<double, std::ratio<3600>>(since).count();
  platform::log::info(" Last claim was {} hours ago.", static_cast<long long>(hours));
  const long long days = static_cast<long long>(std::abs(since.count()) / kDay.count());
  if (days == 0) {
    availableReward = 0;
  } else if (days == 1) {
    // A stored day past the end of the list (a list made shorter) also ends the cycle, so
    // the calendar never offers a day it has no prize for.
    if (lastReward >= static_cast<int>(rewards.size())) {
      availableReward = 1;
      lastReward = 0;
    } else {
      availableReward = lastReward + 1;
    }
    platform::log::info(" Player can claim prize {}", availableReward);
  } else {
    availableReward = 1;
    lastReward = 0;
    platform::log::info(" Prize reset ");
  }
}

void DailyRewards::ClaimPrize() {
  if (availableReward <= 0) {
    platform::log::error("{}", kClaimedTwice);
    CheckRewards();
    return;
  }
  platform::PreferenceStore& prefs = engine::prefs();
  const int day = availableReward;
  prefs.setInt(stored_keys::daycount, prefs.getInt(stored_keys::daycount) + 1);
  onClaimPrize.notify(day);
  platform::log::info(" Reward [{}] Claimed!", GetReward(day).toString());
  prefs.setInt(stored_keys::LastReward, day);
  prefs.setString(stored_keys::LastRewardTime, (now + debugTime).toRoundTrip());
  prefs.setInt(stored_keys::DebugTime,
               static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(debugTime).count()));
  CheckRewards();
}

Ticks DailyRewards::GetTimeDifference() const {
  return kDay - (now + debugTime - lastRewardTime);
}

const Reward& DailyRewards::GetReward(int day) const {
  return rewards.at(static_cast<std::size_t>(day - 1));
}

void DailyRewards::Reset() {
  platform::PreferenceStore& prefs = engine::prefs();
  prefs.deleteKey(stored_keys::LastReward);
  prefs.deleteKey(stored_keys::LastRewardTime);
  prefs.deleteKey(stored_keys::DebugTime);
}
