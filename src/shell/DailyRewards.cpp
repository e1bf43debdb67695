// The daily calendar's model and its stored claims.
#include "shell/DailyRewards.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "core/StoredKeys.h"
#include "economy/CoinHandler.h"
#include "engine/Registry.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

// Works out the claimable day from the stored time and day of the last claim. CheckRewards rereads
// both from the preference store and sets availableReward and lastReward; ClaimPrize notifies the
// listeners, writes the new claim and checks again. The time used is the inherited clock plus
// debugTime, so Start and OnApplicationPause let the base class set the clock before they check.
SALON_COMPONENT(DailyRewards);

namespace {

using Ticks = engine::LocalTime::Ticks;
constexpr Ticks kDay = std::chrono::hours{24};
// The debug buttons move the calendar's clock by days: ten years either way is far more than
// a test needs, and keeps every time the calendar writes within the years it can read back.
constexpr int kMaxDebugHours = 10 * 366 * 24;
constexpr Ticks kMaxDebugOffset = std::chrono::hours{kMaxDebugHours};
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
  const int storedHours = engine::prefs().getInt(stored_keys::DebugTime);
  if (storedHours < -kMaxDebugHours || storedHours > kMaxDebugHours)
    platform::log::error("Daily rewards: the stored debug offset of {} hours is held to {} hours",
                         storedHours, kMaxDebugHours);
  debugTime = std::chrono::hours{std::clamp(storedHours, -kMaxDebugHours, kMaxDebugHours)};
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
  const Ticks since = now + offset() - lastRewardTime;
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
  prefs.setInt(stored_keys::daycount,
               CoinHandler::addClamped(prefs.getInt(stored_keys::daycount), 1));
  onClaimPrize.notify(day);
  platform::log::info(" Reward [{}] Claimed!", GetReward(day).toString());
  prefs.setInt(stored_keys::LastReward, day);
  prefs.setString(stored_keys::LastRewardTime, (now + offset()).toRoundTrip());
  prefs.setInt(stored_keys::DebugTime,
               static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(offset()).count()));
  // The prize, its day and its time go to the disk together: a claim kept half-way would pay
  // the same prize again at the next start.
  prefs.save();
  CheckRewards();
}

Ticks DailyRewards::GetTimeDifference() const {
  return kDay - (now + offset() - lastRewardTime);
}

const Reward& DailyRewards::GetReward(int day) const {
  // Day 1 is index 0; a day of 0 or one past the end makes at() throw std::out_of_range.
  return rewards.at(static_cast<std::size_t>(day - 1));
}

Ticks DailyRewards::offset() const {
  return std::clamp(debugTime, -kMaxDebugOffset, kMaxDebugOffset);
}

void DailyRewards::Reset() {
  platform::PreferenceStore& prefs = engine::prefs();
  prefs.deleteKey(stored_keys::LastReward);
  prefs.deleteKey(stored_keys::LastRewardTime);
  prefs.deleteKey(stored_keys::DebugTime);
}
