// The daily calendar's window over the main page: one tile per day, the claim and close
// buttons, the count-down to the next prize, the panel that announces a claimed prize, and a
// debug panel whose buttons move the calendar's clock on. `readyToClaim` tells the main page's
// play button that a prize is waiting.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace engine {
class Button;
class Canvas;
class GridLayout;
class Image;
class ScrollView;
class Text;
}  // namespace engine
class DailyRewards;
class DailyRewardUI;

class DailyRewardsInterface : public engine::Behaviour {
 public:
  static constexpr const char* kClaimNow = "You can claim your reward!";

  engine::Ref<engine::Canvas> canvas;
  engine::Prefab dailyRewardPrefab;
  engine::Ref<engine::GridLayout> dailyRewardsGroup;
  engine::Ref<engine::ScrollView> scrollRect;
  engine::Ref<engine::GameObject> panelReward;
  engine::Ref<engine::Text> textReward;
  engine::Ref<engine::Image> imageReward;
  engine::Ref<engine::Button> buttonClaim;
  engine::Ref<engine::Button> buttonClose;
  engine::Ref<engine::Button> buttonCloseWindow;
  engine::Ref<engine::Button> buttonCloseReward;
  engine::Ref<engine::Text> textTimeDue;
  bool readyToClaim = false;
  bool isDebug = false;
  engine::Ref<engine::GameObject> panelDebug;
  engine::Ref<engine::Button> buttonAdvanceDay;
  engine::Ref<engine::Button> buttonAdvanceHour;
  engine::Ref<engine::Button> buttonReset;
  engine::Ref<engine::Button> buttonReloadScene;

  void UpdateUI();
  // The calendar button of the main page: the window opens again, up to date, however often
  // it was closed.
  void OpenCalendar();
  const std::vector<engine::Ref<DailyRewardUI>>& tiles() const { return dailyRewardsUI; }

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void OnInitialize(bool failed);
  void OnClaimPrize(int day);
  void CheckTimeDifference();
  void SnapToReward();
  void bindButtons();
  void showCanvas(bool shown);

  std::vector<engine::Ref<DailyRewardUI>> dailyRewardsUI;
  engine::Ref<DailyRewards> dailyRewards;
  bool built_ = false;
};
