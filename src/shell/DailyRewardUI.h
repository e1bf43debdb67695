// One day tile of the daily calendar's window: the day number, the prize's picture and amount,
// and a background that shows whether the day can be claimed.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "shell/Reward.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class DailyRewardUI : public engine::Behaviour {
 public:
  enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

  bool showRewardName = false;
  engine::Ref<engine::Text> textDay;
  engine::Ref<engine::Text> textReward;
  engine::Ref<engine::Image> imageRewardBackground;
  engine::Ref<engine::Image> imageReward;
  // Shown on a claimed day (a tick), so a child sees which days are done; optional.
  engine::Ref<engine::GameObject> imageClaimed;
  engine::Color colorClaim;
  engine::Color colorUnclaimed;
  int day = 0;  // 1-based
  Reward reward;
  DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

  void Initialize();
  void Refresh();

  void fields(engine::Fields& f) override;
};

template <>
struct engine::EnumNames<DailyRewardUI::DailyRewardState> {
  static constexpr std::pair<const char*, DailyRewardUI::DailyRewardState> values[] = {
      {"UNCLAIMED_AVAILABLE", DailyRewardUI::DailyRewardState::UNCLAIMED_AVAILABLE},
      {"UNCLAIMED_UNAVAILABLE", DailyRewardUI::DailyRewardState::UNCLAIMED_UNAVAILABLE},
      {"CLAIMED", DailyRewardUI::DailyRewardState::CLAIMED}};
};
