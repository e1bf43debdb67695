// Paying out the daily prizes.
#include "shell/IntegrationDailyRewards.h"

#include "core/StoredKeys.h"
#include "economy/CoinHandler.h"
#include "engine/Registry.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "shell/DailyRewards.h"

// Listens to the daily calendar while enabled and turns claimed days into coins. Start only checks
// the prize list and logs what cannot be paid. A claim adds to the running total first, then pays
// through the scene's coin handler or, without one, straight into the stored balance. OnEnable has
// to come first, since it fills the calendar reference that the other methods use.
SALON_COMPONENT(IntegrationDailyRewards);

void IntegrationDailyRewards::fields(engine::Fields& f) {
  f("coinUnit", coinUnit);
}

void IntegrationDailyRewards::OnEnable() {
  DailyRewards& calendar = DailyRewards::Instance();
  calendar_ = engine::Ref<DailyRewards>(&calendar);
  calendar.onClaimPrize.add(*this, [this](int day) { OnClaimPrize(day); });
}

void IntegrationDailyRewards::OnDisable() {
  // The calendar may already be gone at this point, and then there is no listener to remove.
  if (DailyRewards* calendar = calendar_.get()) calendar->onClaimPrize.remove(*this);
}

void IntegrationDailyRewards::Start() {
  const DailyRewards* calendar = calendar_.get();
  if (!calendar) return;
  for (std::size_t i = 0; i < calendar->rewards.size(); ++i) {
    const Reward& prize = calendar->rewards[i];
    if (prize.unit != coinUnit || prize.reward <= 0)
      platform::log::error(
          "Daily rewards: the prize of day {} (\"{}\") is not something the game can give; "
          "prizes are a number of \"{}\"",
          i + 1, prize.toString(), coinUnit);
  }
}

void IntegrationDailyRewards::OnClaimPrize(int day) {
  const Reward& prize = calendar_->GetReward(day);
  platform::log::info("Daily reward claimed: day {}", day);
  platform::log::info("Daily reward unit: {}", prize.unit);
  platform::log::info("Daily reward amount: {}", prize.reward);
  platform::PreferenceStore& prefs = engine::prefs();
  // Saved with the rest of the claim (DailyRewards::ClaimPrize).
  prefs.setInt(stored_keys::MY_REWARD_KEY,
               CoinHandler::addClamped(prefs.getInt(stored_keys::MY_REWARD_KEY), prize.reward));
  if (prize.unit != coinUnit || prize.reward <= 0) return;  // reported at start
  if (CoinHandler* wallet = CoinHandler::Instance.get().get()) {
    wallet->AddSimpleCoin(prize.reward);
  } else {
    // A scene without a coin bar still pays: the coins must not be lost.
    platform::log::error(
        "Daily rewards: no coin bar in this scene; {} coins go straight "
        "into the wallet",
        prize.reward);
    prefs.setInt(
        stored_keys::TotalCoin,
        CoinHandler::addClamped(prefs.getInt(stored_keys::TotalCoin, stored_keys::kFirstWallet),
                                prize.reward));
  }
}
