// The pop-ups of an activity scene: the level-complete pop-up that the activity's next button
// opens (big coins to tap), the earned-coins counter that follows the last tap with praise
// sounds, and the way out to the selection screen. The coin-shop pop-ups hang here as well.
#pragma once

#include "core/LevelRewards.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

class PopUpHandler : public engine::Behaviour, public level_rewards::LevelComplete {
 public:
  // The handler that started last; reads null before the first one starts or once its
  // scene is gone:  if (PopUpHandler* h = PopUpHandler::Instance.get().get()) ...
  static inline engine::Shared<engine::Ref<PopUpHandler>> Instance{nullptr};

  engine::Ref<engine::GameObject> _CoinShopPopUp;
  engine::Ref<engine::GameObject> _DisableBtnObj;
  engine::Ref<engine::GameObject> _LevelComplete_CoinPopUp;
  engine::Ref<engine::GameObject> LevelComplete_CoinCounterPopUp;
  engine::Ref<engine::GameObject> _WatchVideoPopUp;
  engine::Ref<engine::GameObject> _NextBtn;
  // The level's own next button, hidden while the pop-up shows so that no arrow is left under
  // it to tap; none: nothing to hide.
  engine::Ref<engine::GameObject> levelNext;

  void Active_LevelComplete_CoinPopUp() override;
  void ActiveLevelComplete_CoinCounterPopUp();
  engine::Routine SoundPlay();
  void LoadNextScene();

  // ---- the coin shop ----
  // Swings and jumps the shop into view over a blocker and fills its piles.
  void OpenCoinShopPopUp();
  // Swings it back out to its closed place, clears the piles and, once it is there,
  // deactivates it.
  void CloseCoinShopPopUp();
  void DisableCoinShopPopUp();
  // The watch-video pop-up.
  void OpenWatchVideoPopUP();
  void CloseWatchVideoPopUP();

  // Where the shop rests when closed, in its parent's units (canvas pixels of the HUD).
  static constexpr engine::Vec3 kShopClosedPlace{-1192, -315, 0};

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Awake() override;
  void Start() override;
};
