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
#include "engine/ui/Canvas.h"
#include "platform/Log.h"
#include "sound/SoundHalper.h"

// Opens and closes a scene's pop-ups and starts the coin effects that go with them. Awake
// registers the handler as the one that levels use to open the level-complete pop-up. From there
// Active_LevelComplete_CoinPopUp starts the coins and ActiveLevelComplete_CoinCounterPopUp brings
// in the counter with its sounds. The coin shop moves between an open and a closed place, and a
// delayed call hides it after closing, which reopening must cancel. Coin work goes through
// CoinHandler::Instance, which has to be set by then.
SALON_COMPONENT(PopUpHandler);

void PopUpHandler::fields(engine::Fields& f) {
  f("_CoinShopPopUp", _CoinShopPopUp);
  f("_DisableBtnObj", _DisableBtnObj);
  f("_LevelComplete_CoinPopUp", _LevelComplete_CoinPopUp);
  f("LevelComplete_CoinCounterPopUp", LevelComplete_CoinCounterPopUp);
  f("_WatchVideoPopUp", _WatchVideoPopUp);
  f("_NextBtn", _NextBtn);
  f("levelNext", levelNext);
}

void PopUpHandler::methods(engine::Methods& m) {
  m("Active_LevelComplete_CoinPopUp", &PopUpHandler::Active_LevelComplete_CoinPopUp);
  m("ActiveLevelComplete_CoinCounterPopUp", &PopUpHandler::ActiveLevelComplete_CoinCounterPopUp);
  m("SoundPlay", &PopUpHandler::SoundPlay);
  m("LoadNextScene", &PopUpHandler::LoadNextScene);
  m("OpenCoinShopPopUp", &PopUpHandler::OpenCoinShopPopUp);
  m("CloseCoinShopPopUp", &PopUpHandler::CloseCoinShopPopUp);
  // CloseCoinShopPopUp schedules this by name and OpenCoinShopPopUp cancels it by the same name,
  // so all three strings must match.
  m("DisableCoinShopPopUp", &PopUpHandler::DisableCoinShopPopUp);
  m("OpenWatchVideoPopUP", &PopUpHandler::OpenWatchVideoPopUP);
  m("CloseWatchVideoPopUP", &PopUpHandler::CloseWatchVideoPopUP);
}

// The levels open their pop-up through the core, which is this handler.
void PopUpHandler::Awake() {
  // Done in Awake, while Instance is set in Start, so the registration does not depend on
  // Instance.
  level_rewards::setLevelComplete(*this, *this);
}

void PopUpHandler::Start() {
  Instance = engine::Ref<PopUpHandler>(this);
}

void PopUpHandler::Active_LevelComplete_CoinPopUp() {
  required(_DisableBtnObj, "_DisableBtnObj").setActive(true);
  required(_LevelComplete_CoinPopUp, "_LevelComplete_CoinPopUp").setActive(true);
  // levelNext is optional; the two pop-up objects above are not.
  if (engine::GameObject* next = levelNext.get()) next->setActive(false);
  // The coin handler's method is called by name 0.1 s later, after the pop-up has been made
  // active.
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
  // Child 2 of the coin pop-up gives way to the counter; it too is found by place, while the rest
  // of that pop-up stays.
  required(_LevelComplete_CoinPopUp, "_LevelComplete_CoinPopUp")
      .transform()
      .child(2)
      ->gameObject()
      .setActive(false);
  // Width and height grow to 1 from whatever scale the scene gave them; depth keeps its own value.
  engine::Vec3 s = counter.transform().localScale();
  engine::Tween::scale(counter, engine::Vec3{1, 1, s.z}, 1.f).ease(engine::Ease::Linear);
  required(CoinHandler::Instance.get(), "CoinHandler.Instance").EarnCoinPopUp();
  // The sounds run beside the scaling: the first comes 0.4 s from now and the second at about 0.7
  // s, before the one-second growth ends.
  startRoutine(SoundPlay());
}

engine::Routine PopUpHandler::SoundPlay() {
  co_await engine::wait(0.4f);
  // Looked up after the wait, and again before the second sound, because the object may go away
  // while the routine sleeps.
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

// ---------------------------------------------------------------- coin shop

namespace {

// The canvas the shop is drawn by: its own, or the nearest one above it (a canvas root is laid
// out where it stands, so the shop that moves is the canvas's child).
engine::Canvas& shopCanvas(engine::GameObject& shop) {
  // The search begins at the shop itself, so its own canvas wins over one higher up.
  for (engine::Transform* t = &shop.transform(); t; t = t->parent())
    if (auto* canvas = t->gameObject().getComponent<engine::Canvas>()) return *canvas;
  throw std::runtime_error(shop.path() + " (_CoinShopPopUp) is on no Canvas");
}

}  // namespace

void PopUpHandler::OpenCoinShopPopUp() {
  required(_DisableBtnObj, "_DisableBtnObj").setActive(true);
  engine::GameObject& shop = required(_CoinShopPopUp, "_CoinShopPopUp");
  // A shop reopened while it was still leaving stays open.
  cancelInvoke("DisableCoinShopPopUp");
  shop.setActive(true);
  // 1800 while open against 1700 once closing puts the open shop ahead of canvases sorted between
  // the two.
  shopCanvas(shop).sortingOrder = 1800;
  // Tweens from a close still in progress would pull the shop towards 30 degrees and its closed
  // place, so they are stopped before the opening ones start.
  engine::Tween::stopAll(shop);
  engine::Tween::rotateZ(shop, 0, 0.5f).ease(engine::Ease::Linear);
  // The target is the world origin, as jump works in world coordinates; the closing move converts
  // its place for the same reason.
  engine::Tween::jump(shop, engine::Vec3{0, 0, 0}, 1, 1, 0.5f);
  required(CoinHandler::Instance.get(), "CoinHandler.Instance").startCoinEffect();
}

void PopUpHandler::CloseCoinShopPopUp() {
  required(_DisableBtnObj, "_DisableBtnObj").setActive(false);
  engine::GameObject& shop = required(_CoinShopPopUp, "_CoinShopPopUp");
  shopCanvas(shop).sortingOrder = 1700;
  engine::Tween::stopAll(shop);
  // The turn takes 0.3 s and the jump 0.5 s, so the hiding call below waits for the longer one.
  engine::Tween::rotateZ(shop, 30, 0.3f).ease(engine::Ease::Linear);
  // kShopClosedPlace is given in the parent's space and is converted to world coordinates for the
  // jump. Without a parent the two spaces are the same and it is used directly.
  engine::Transform* parent = shop.transform().parent();
  const engine::Vec2 closed =
      parent ? parent->localToWorld().apply(engine::Vec2{kShopClosedPlace.x, kShopClosedPlace.y})
             : engine::Vec2{kShopClosedPlace.x, kShopClosedPlace.y};
  // Depth is kept as it is, so closing moves the shop only across the screen plane.
  engine::Tween::jump(shop, engine::Vec3{closed.x, closed.y, shop.transform().position().z}, 1, 1,
                      0.5f);
  required(CoinHandler::Instance.get(), "CoinHandler.Instance").startResetCoin();
  // Once it has jumped out of view it is put away, so that nothing of it is drawn or touched.
  invoke("DisableCoinShopPopUp", 0.5f);
}

void PopUpHandler::DisableCoinShopPopUp() {
  // Hiding waits for this delayed call, since an object switched off at once would not be seen
  // leaving.
  required(_CoinShopPopUp, "_CoinShopPopUp").setActive(false);
}

void PopUpHandler::OpenWatchVideoPopUP() {
  required(_WatchVideoPopUp, "_WatchVideoPopUp").setActive(true);
}

void PopUpHandler::CloseWatchVideoPopUP() {
  required(_WatchVideoPopUp, "_WatchVideoPopUp").setActive(false);
}
