// Hands each claimed daily prize to the player: coins go into the wallet through the scene's
// coin handler (so the coin bar counts them up), and a running total of every amount claimed
// is kept under "MY_REWARD_KEY". A prize the game has nothing to give for is said out loud
// when the calendar starts, before a child could claim it.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

class DailyRewards;

class IntegrationDailyRewards : public engine::Behaviour {
 public:
  // The unit of prizes that are paid in coins.
  std::string coinUnit = "Coins";

  void fields(engine::Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnClaimPrize(int day);
  engine::Ref<DailyRewards> calendar_;
};
