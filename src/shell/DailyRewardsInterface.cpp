// The daily calendar's window.
#include "shell/DailyRewardsInterface.h"

#include <spdlog/fmt/fmt.h>

#include <chrono>

#include "engine/Methods.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "shell/DailyRewardUI.h"
#include "shell/DailyRewards.h"

// Builds one tile per prize and keeps tiles, buttons and count-down in step with the calendar's
// model. UpdateUI() asks the model for its state and redraws from it; Update() runs the count-down
// and calls UpdateUI() when the wait ends. Start() and the model's onInitialize news may come in
// either order, and built_ lets whichever is later open the window. readyToClaim stops the
// count-down while a prize is on offer.
SALON_COMPONENT(DailyRewardsInterface);

namespace {

// "HH:MM:SS", rounded up to the second so that a count-down never reads zero while some time
// is still left.
std::string hoursMinutesSeconds(engine::LocalTime::Ticks left) {
  using namespace std::chrono;
  // With 3599.2 s left this gives 3600, shown as "01:00:00". Hours are not wrapped at a day: 90000
  // s reads "25:00:00".
  const long long total = ceil<seconds>(left).count();
  return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

}  // namespace

void DailyRewardsInterface::fields(engine::Fields& f) {
  f("canvas", canvas);
  f("dailyRewardPrefab", dailyRewardPrefab);
  f("dailyRewardsGroup", dailyRewardsGroup);
  f("scrollRect", scrollRect);
  f("panelReward", panelReward);
  f("textReward", textReward);
  f("imageReward", imageReward);
  f("buttonClaim", buttonClaim);
  f("buttonClose", buttonClose);
  f("buttonCloseWindow", buttonCloseWindow);
  f("buttonCloseReward", buttonCloseReward);
  f("textTimeDue", textTimeDue);
  f("readyToClaim", readyToClaim);
  f("isDebug", isDebug);
  f("panelDebug", panelDebug);
  f("buttonAdvanceDay", buttonAdvanceDay);
  f("buttonAdvanceHour", buttonAdvanceHour);
  f("buttonReset", buttonReset);
  f("buttonReloadScene", buttonReloadScene);
}

void DailyRewardsInterface::Awake() {
  showCanvas(false);
  // The model must sit on this same object; OnEnable() and Start() require it.
  dailyRewards = gameObject().getComponent<DailyRewards>();
}

void DailyRewardsInterface::OnEnable() {
  DailyRewards& model = required(dailyRewards, "DailyRewards on the window's object");
  model.onClaimPrize.add(*this, [this](int day) { OnClaimPrize(day); });
  model.onInitialize.add(*this, [this](bool failed, const std::string&) { OnInitialize(failed); });
}

void DailyRewardsInterface::OnDisable() {
  // A missing model is accepted here, unlike in OnEnable(): there is then nothing to unsubscribe
  // from.
  if (DailyRewards* model = dailyRewards.get()) {
    model->onClaimPrize.remove(*this);
    model->onInitialize.remove(*this);
  }
}

void DailyRewardsInterface::Start() {
  DailyRewards& model = required(dailyRewards, "DailyRewards on the window's object");
  engine::Transform& group = required(dailyRewardsGroup, "dailyRewardsGroup").transform();
  for (std::size_t i = 0; i < model.rewards.size(); ++i) {
    engine::GameObject* made = engine::instantiate(dailyRewardPrefab, &group);
    made->transform().setLocalScale({1, 1, 1});
    DailyRewardUI* tile = made->getComponent<DailyRewardUI>();
    if (!tile) throw std::runtime_error("dailyRewardPrefab has no DailyRewardUI");
    // Days count from 1 and the list from 0: rewards[0] is day 1, matching GetReward(), which
    // subtracts 1.
    tile->day = static_cast<int>(i) + 1;
    tile->reward = model.rewards[i];
    tile->Initialize();
    dailyRewardsUI.emplace_back(tile);
  }
  if (engine::GameObject* debug = panelDebug.get()) debug->setActive(isDebug);
  required(buttonClose, "buttonClose").gameObject().setActive(false);
  bindButtons();
  // Set before the call below, as OnInitialize() does nothing until the tiles exist.
  built_ = true;
  // The calendar may have started before the tiles were made; its news is taken up now.
  if (model.initialized()) OnInitialize(false);
}

void DailyRewardsInterface::bindButtons() {
  required(buttonClaim, "buttonClaim").addListener([this] {
    required(dailyRewards, "dailyRewards").ClaimPrize();
    readyToClaim = false;
    // The claimed tile, the buttons and the count-down follow the claim at once, so the
    // claim button does not stay up offering a prize that is gone.
    UpdateUI();
  });
  required(buttonCloseReward, "buttonCloseReward").addListener([this] {
    required(panelReward, "panelReward").setActive(false);
    // With keepOpen off, the calendar closes together with the prize panel.
    showCanvas(required(dailyRewards, "dailyRewards").keepOpen);
  });
  required(buttonClose, "buttonClose").addListener([this] { showCanvas(false); });
  required(buttonCloseWindow, "buttonCloseWindow").addListener([this] { showCanvas(false); });
  if (engine::Button* b = buttonAdvanceDay.get())
    b->addListener([this] {
      // The model adds debugTime to its clock, so a day after a fresh claim UpdateUI() finds the
      // next prize due.
      required(dailyRewards, "dailyRewards").debugTime += std::chrono::hours{24};
      UpdateUI();
    });
  if (engine::Button* b = buttonAdvanceHour.get())
    b->addListener([this] {
      required(dailyRewards, "dailyRewards").debugTime += std::chrono::hours{1};
      UpdateUI();
    });
  if (engine::Button* b = buttonReset.get())
    b->addListener([this] {
      DailyRewards& model = required(dailyRewards, "dailyRewards");
      // Reset() only deletes the stored values; the offset and last claim time held in memory are
      // cleared separately. Clearing readyToClaim lets the next Update() see the wait as over and
      // redraw the tiles.
      model.Reset();
      model.debugTime = {};
      model.forgetLastRewardTime();
      readyToClaim = false;
    });
  if (engine::Button* b = buttonReloadScene.get())
    b->addListener([] { engine::loadScene(engine::Runtime::current().sceneName()); });
}

void DailyRewardsInterface::methods(engine::Methods& m) {
  m("OpenCalendar", &DailyRewardsInterface::OpenCalendar);
}

void DailyRewardsInterface::OpenCalendar() {
  if (!built_) return;  // its own start opens it anyway
  // Shown first: the scroll to the day's tile needs the window laid out.
  showCanvas(true);
  UpdateUI();
  CheckTimeDifference();
}

// Redraws everything from the stored claims. If day 3 was claimed today, nothing is available:
// tiles 1 to 3 are claimed and the close button shows. A day later tile 4 is available and the
// claim button takes its place.
void DailyRewardsInterface::UpdateUI() {
  DailyRewards& model = required(dailyRewards, "dailyRewards");
  model.CheckRewards();
  bool availableNow = false;
  for (const auto& ref : dailyRewardsUI) {
    DailyRewardUI& tile = required(ref, "daily reward tile");
    // Tested before the claimed case: when the stored time is unreadable the model offers day 1
    // yet keeps the old lastReward, so day 1 would match both. An availableReward of 0 matches no
    // tile.
    if (tile.day == model.availableReward) {
      tile.state = DailyRewardUI::DailyRewardState::UNCLAIMED_AVAILABLE;
      availableNow = true;
    } else if (tile.day <= model.lastReward) {
      tile.state = DailyRewardUI::DailyRewardState::CLAIMED;
    } else {
      tile.state = DailyRewardUI::DailyRewardState::UNCLAIMED_UNAVAILABLE;
    }
    tile.Refresh();
  }
  required(buttonClaim, "buttonClaim").gameObject().setActive(availableNow);
  required(buttonClose, "buttonClose").gameObject().setActive(!availableNow);
  // With nothing to claim the text is left to CheckTimeDifference(), which writes the count-down.
  if (availableNow) {
    SnapToReward();
    required(textTimeDue, "textTimeDue").text = kClaimNow;
  }
  readyToClaim = availableNow;
}

void DailyRewardsInterface::OnInitialize(bool failed) {
  if (failed || !built_) return;
  UpdateUI();
  DailyRewards& model = required(dailyRewards, "dailyRewards");
  // With keepOpen off, the window opens by itself only when there is a prize to claim.
  if (model.availableReward > 0 || model.keepOpen) showCanvas(true);
  SnapToReward();
  CheckTimeDifference();
}

void DailyRewardsInterface::Update() {
  if (built_) CheckTimeDifference();
}

void DailyRewardsInterface::CheckTimeDifference() {
  if (readyToClaim) return;
  const engine::LocalTime::Ticks left = required(dailyRewards, "dailyRewards").GetTimeDifference();
  // The wait ends at exactly 24 hours, where CheckRewards() starts counting one whole day, so the
  // refresh below finds the next prize on offer.
  if (left.count() > 0) {
    required(textTimeDue, "textTimeDue").text =
        fmt::format("Come back in {0} for your next reward", hoursMinutesSeconds(left));
  } else {
    readyToClaim = true;
    // Sets readyToClaim again, from whether a tile matches the day on offer.
    UpdateUI();
    SnapToReward();
  }
}

void DailyRewardsInterface::SnapToReward() {
  engine::ScrollView* view = scrollRect.get();
  DailyRewards* model = dailyRewards.get();
  // The scroll view is optional; without it the window works but does not scroll to the day.
  if (!view || !model) return;
  for (const auto& ref : dailyRewardsUI)
    if (DailyRewardUI* tile = ref.get(); tile && tile->day == model->availableReward) {
      view->scrollTo(tile->gameObject());
      return;
    }
}

void DailyRewardsInterface::OnClaimPrize(int day) {
  // Runs from within ClaimPrize(), before the claim is stored, so it relies on the day passed in.
  // GetReward() throws for a day outside the list.
  const Reward& prize = required(dailyRewards, "dailyRewards").GetReward(day);
  required(panelReward, "panelReward").setActive(true);
  required(imageReward, "imageReward").sprite = prize.sprite;
  // An amount below 1 is left out and the unit stands alone, much as on the tiles.
  required(textReward, "textReward").text =
      prize.reward >= 1 ? fmt::format("You Have Recvieved {0} {1} ", prize.reward, prize.unit)
                        : fmt::format("You Have Recvieved {0}", prize.unit);
}

void DailyRewardsInterface::showCanvas(bool shown) {
  required(canvas, "canvas").gameObject().setActive(shown);
}
