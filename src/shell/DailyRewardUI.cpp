// The day tiles of the daily calendar.
#include "shell/DailyRewardUI.h"

#include <spdlog/fmt/fmt.h>

#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Fills in one calendar tile: Initialize() writes what stays fixed, from the day and the prize,
// and Refresh() what follows the state, so the owner sets those fields before calling.
SALON_COMPONENT(DailyRewardUI);

void DailyRewardUI::fields(engine::Fields& f) {
  f("showRewardName", showRewardName);
  f("textDay", textDay);
  f("textReward", textReward);
  f("imageRewardBackground", imageRewardBackground);
  f("imageReward", imageReward);
  f("imageClaimed", imageClaimed);
  f("colorClaim", colorClaim);
  f("colorUnclaimed", colorUnclaimed);
  f("day", day);
  f("reward", reward);
  f("state", state);
}

void DailyRewardUI::Initialize() {
  transform().setLocalPosition({0, 0, 0});
  required(textDay, "textDay").text = fmt::format("Day {0}", day);
  std::string amount;
  // 50 of unit "Gems" reads "50 Gems" with showRewardName and "50" without; an amount of zero or
  // less shows the unit alone.
  if (reward.reward > 0) {
    amount = std::to_string(reward.reward);
    if (showRewardName) amount += " " + reward.unit;
  } else {
    amount = reward.unit;
  }
  required(textReward, "textReward").text = amount;
  required(imageReward, "imageReward").sprite = reward.sprite;
}

void DailyRewardUI::Refresh() {
  // A claimed day keeps the claimable colour, so the optional tick alone sets it apart.
  required(imageRewardBackground, "imageRewardBackground").color =
      state == DailyRewardState::UNCLAIMED_UNAVAILABLE ? colorUnclaimed : colorClaim;
  if (engine::GameObject* tick = imageClaimed.get())
    tick->setActive(state == DailyRewardState::CLAIMED);
}
