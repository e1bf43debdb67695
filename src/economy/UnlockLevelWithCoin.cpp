// The shared unlock pop-up of the level locks.
#include "economy/UnlockLevelWithCoin.h"

#include "economy/LevelLock.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

SALON_COMPONENT(UnlockLevelWithCoin);

void UnlockLevelWithCoin::fields(engine::Fields& f) {
  f("_CoinText", _CoinText);
  f("_OkBtn", _OkBtn);
  f("_PopUp", _PopUp);
}

void UnlockLevelWithCoin::methods(engine::Methods& m) {
  m("ClosePopUp", &UnlockLevelWithCoin::ClosePopUp);
}

void UnlockLevelWithCoin::SetBtn(engine::GameObject& _FunClass) {
  _LevelL = engine::Ref<LevelLock>(_FunClass.getComponent<LevelLock>());
  // A rewiring still waiting for an earlier lock would add a second OK button when its wait
  // ends, and one press would then pay twice: only the latest rewiring goes on.
  stopRoutine(rewiring_);
  rewiring_ = startRoutine(ChangeBtn(required(_OkBtn, "_OkBtn")));
}

engine::Routine UnlockLevelWithCoin::ChangeBtn(engine::GameObject& button) {
  engine::Ref<engine::GameObject> target(&button);
  if (engine::Button* old = button.getComponent<engine::Button>()) {
    engine::destroy(old);
    co_await engine::wait(0.1f);
  }
  AddBtn(required(target, "_OkBtn"));
}

void UnlockLevelWithCoin::AddBtn(engine::GameObject& _Btn) {
  engine::Button& button = _Btn.addComponent<engine::Button>();
  button.addListener([this] { required(_LevelL, "_LevelL").OnClick_Lock(); });
}

void UnlockLevelWithCoin::ClosePopUp() {
  required(_PopUp, "_PopUp").setActive(false);
}
