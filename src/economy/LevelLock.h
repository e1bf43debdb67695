// A lock over a level button of the selection screen. While the level is locked the button
// under it is disabled and tapping the lock opens the shared unlock pop-up; paying the price
// from the wallet stores the level as unlocked under the lock's own object name (so lock
// objects need names unique across all scenes), enables the button and removes the lock.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace engine {
class Text;
}

class LevelLock : public engine::Behaviour {
 public:
  static constexpr const char* kNotEnoughCoins = "Not Enough Coins!";

  engine::Ref<engine::GameObject> _PopUp;  // taken from UnlockLevelWithCoin at start
  int _CoinToUnlock = 100;
  engine::Ref<engine::Text> _PopUpText;  // taken from UnlockLevelWithCoin at start
  // The price shown on the lock itself, beside its coin picture; optional.
  engine::Ref<engine::Text> _PriceText;
  // The price follows the number of daily prizes claimed (SetCointSystem) when the lock
  // starts; otherwise `_CoinToUnlock` from the scene holds.
  bool _PriceByDays = false;

  void SetLock();
  void SetBtnTrue();
  void SetBtnFalse();
  void OpenPopUp();
  // The lock's tap: the lock shakes (a locked level answers the tap at once), and the pop-up
  // opens when the shake is over.
  void ShakeThenOpen();
  void SetPopBtn();
  void OnClick_Lock();
  void ClosePopUp();
  void SetCointSystem();

  bool unlocked() const;

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Start() override;

 private:
  // The lock's state in the store: 1 once the level is bought.
  std::string key() const;
  void setLevelButton(bool enabled);
  double shakeUntil_ = 0;
};
