// Opening the level-complete pop-up, the counter pop-up with its praise sounds, and leaving.
#include "economy/PopUpHandler.h"

#include <stdexcept>

#include "economy/CoinHandler.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "platform/Log.h"
#include "sound/SoundHalper.h"

SALON_COMPONENT(PopUpHandler);

void PopUpHandler::fields(engine::Fields& f) {
  f("_CoinShopPopUp", _CoinShopPopUp);
  f("_DisableBtnObj", _DisableBtnObj);
  f("_LevelComplete_CoinPopUp", _LevelComplete_CoinPopUp);
  f("LevelComplete_CoinCounterPopUp", LevelComplete_CoinCounterPopUp);
  f("_WatchVideoPopUp", _WatchVideoPopUp);
  f("_NextBtn", _NextBtn);
}

void PopUpHandler::methods(engine::Methods& m) {
  m("Active_LevelComplete_CoinPopUp", &PopUpHandler::Active_LevelComplete_CoinPopUp);
  m("ActiveLevelComplete_CoinCounterPopUp", &PopUpHandler::ActiveLevelComplete_CoinCounterPopUp);
  m("SoundPlay", &PopUpHandler::SoundPlay);
  m("LoadNextScene", &PopUpHandler::LoadNextScene);
}

// The levels open their pop-up through the core, which is this handler.
void PopUpHandler::Awake() {
  level_rewards::setLevelComplete(*this, *this);
}

void PopUpHandler::Start() {
  Instance = engine::Ref<PopUpHandler>(this);
}

void PopUpHandler::Active_LevelComplete_CoinPopUp() {
  required(_DisableBtnObj, "_DisableBtnObj").setActive(true);
  required(_LevelComplete_CoinPopUp, "_LevelComplete_CoinPopUp").setActive(true);
  required(CoinHandler::Instance.get(), "CoinHandler.Instance")
      .invoke("StartLevelCompleteCoin", 0.1f);
  // The button that opened the pop-up must not open it again.
  engine::GameObject& opener = transform().child(0)->child(0)->gameObject();
  auto* button = opener.getComponent<engine::Button>();
  if (!button) throw std::runtime_error(opener.path() + " has no Button to disable");
  button->setEnabled(false);
}

void PopUpHandler::ActiveLevelComplete_CoinCounterPopUp() {
  engine::GameObject& counter =
      required(LevelComplete_CoinCounterPopUp, "LevelComplete_CoinCounterPopUp");
  counter.setActive(true);
  required(_LevelComplete_CoinPopUp, "_LevelComplete_CoinPopUp")
      .transform()
      .child(2)
      ->gameObject()
      .setActive(false);
  engine::Vec3 s = counter.transform().localScale();
  engine::Tween::scale(counter, engine::Vec3{1, 1, s.z}, 1.f).ease(engine::Ease::Linear);
  required(CoinHandler::Instance.get(), "CoinHandler.Instance").EarnCoinPopUp();
  startRoutine(SoundPlay());
}

engine::Routine PopUpHandler::SoundPlay() {
  co_await engine::wait(0.4f);
  SoundHalper* sounds = engine::findObjectOfType<SoundHalper>();
  if (!sounds) {
    platform::log::info("'/Sound Halper'/ Not ACtive");
    co_return;
  }
  sounds->PlaySound("WelDonMy");
  co_await engine::wait(0.3f);
  if (SoundHalper* again = engine::findObjectOfType<SoundHalper>()) again->PlaySound("CelClapping");
}

void PopUpHandler::LoadNextScene() {
  platform::log::info("Load Next Scene Here!. ");
  engine::loadScene("Selection");
}
