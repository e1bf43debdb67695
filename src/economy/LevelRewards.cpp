// Paying a level's steps and opening its pop-up.
#include "economy/LevelRewards.h"

#include <stdexcept>

#include "economy/CoinHandler.h"
#include "economy/PopUpHandler.h"
#include "engine/Runtime.h"

namespace level_rewards {

// Looks up the scene's reward handlers afresh on each call and throws std::runtime_error when one
// is absent. The coin handler is searched for, while the pop-up handler comes from the Instance
// its Start sets.
void giveCoinAt(engine::Transform& position) {
  auto* coins = engine::findObjectOfType<CoinHandler>();
  if (!coins) throw std::runtime_error("the scene has no CoinHandler");
  coins->GenerateCoin(position);
}

void openLevelComplete() {
  PopUpHandler* popups = PopUpHandler::Instance.get().get();
  if (!popups) throw std::runtime_error("the scene has no PopUpHandler");
  popups->Active_LevelComplete_CoinPopUp();
}

}  // namespace level_rewards
