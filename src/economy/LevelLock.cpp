// Level locks bought with coins.
#include "economy/LevelLock.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "core/StoredKeys.h"
#include "economy/CoinHandler.h"
#include "economy/UnlockLevelWithCoin.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/sprite/SpriteButton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Toast.h"

// Turns a stored flag into the state of a level button and sells the level for coins. Start takes
// the shared pop-up and its text from the scene's UnlockLevelWithCoin and settles the price before
// SetLock shows it. A tap runs ShakeThenOpen, then OpenPopUp, which hands this lock to the manager
// before the pop-up appears. OnClick_Lock takes the price, stores the flag and calls SetLock
// again, which enables the button and destroys the lock.
SALON_COMPONENT(LevelLock);

namespace {

constexpr float kShakeSeconds = 0.35f;
constexpr float kShakePixels = 18.f;

UnlockLevelWithCoin& popUpManager() {
  // Throws when there is no manager, so callers use the returned reference without a check.
  UnlockLevelWithCoin* manager = engine::findObjectOfType<UnlockLevelWithCoin>(true);
  if (!manager) throw std::runtime_error("the scene has no UnlockLevelWithCoin for its locks");
  return *manager;
}

}  // namespace

void LevelLock::fields(engine::Fields& f) {
  f("_PopUp", _PopUp);
  f("_CoinToUnlock", _CoinToUnlock);
  f("_PopUpText", _PopUpText);
  f("_PriceText", _PriceText);
  f("_PriceByDays", _PriceByDays);
  // Paying a negative price would add coins to the wallet.
  if (_CoinToUnlock < 0)
    f.error("_CoinToUnlock", "a price cannot be below 0, got " + std::to_string(_CoinToUnlock));
}

void LevelLock::methods(engine::Methods& m) {
  m("SetLock", &LevelLock::SetLock);
  m("SetBtnTrue", &LevelLock::SetBtnTrue);
  m("SetBtnFalse", &LevelLock::SetBtnFalse);
  m("OpenPopUp", &LevelLock::OpenPopUp);
  m("ShakeThenOpen", &LevelLock::ShakeThenOpen);
  m("SetPopBtn", &LevelLock::SetPopBtn);
  m("OnClick_Lock", &LevelLock::OnClick_Lock);
  m("ClosePopUp", &LevelLock::ClosePopUp);
  m("SetCointSystem", &LevelLock::SetCointSystem);
}

void LevelLock::Start() {
  UnlockLevelWithCoin& manager = popUpManager();
  // These replace whatever the scene set in the two fields, and SetLock needs the text, so they
  // come before it.
  _PopUp = manager._PopUp;
  _PopUpText = manager._CoinText;
  // Before the first SetLock, so that the lock and its pop-up show one price for the visit.
  if (_PriceByDays) SetCointSystem();
  SetLock();
  platform::log::info("btn");
}

std::string LevelLock::key() const {
  return stored_keys::objectKey(gameObject().name);
}

bool LevelLock::unlocked() const {
  // Exactly 1 means bought; any other stored number leaves the level locked.
  return engine::prefs().getInt(key()) == 1;
}

void LevelLock::SetLock() {
  // The text belongs to a pop-up shared by all locks, so the last lock to write it wins. With
  // locks at 50 and 100 coins it may hold either price after loading, which is why OpenPopUp calls
  // SetLock again for the tapped lock.
  required(_PopUpText, "_PopUpText").text = "Unlock Level With " + std::to_string(_CoinToUnlock);
  if (engine::Text* price = _PriceText.get()) price->text = std::to_string(_CoinToUnlock);
  platform::PreferenceStore& prefs = engine::prefs();
  if (!prefs.hasKey(key())) prefs.setInt(key(), 0);
  if (unlocked()) {
    // The button is enabled first, since it is found through the parent of the lock that is about
    // to be destroyed.
    SetBtnTrue();
    engine::destroy(&gameObject());
  } else {
    SetBtnFalse();
  }
}

void LevelLock::SetBtnTrue() {
  setLevelButton(true);
}

void LevelLock::SetBtnFalse() {
  setLevelButton(false);
}

void LevelLock::setLevelButton(bool enabled) {
  engine::Transform* parent = transform().parent();
  if (!parent) return;
  // A UI button takes precedence; the sprite button is looked for when there is none. A parent
  // with neither is left as it is.
  if (auto* button = parent->gameObject().getComponent<engine::Button>())
    button->setEnabled(enabled);
  else if (auto* sprite = parent->gameObject().getComponent<engine::SpriteButton>())
    sprite->setEnabled(enabled);
}

void LevelLock::OpenPopUp() {
  SetLock();
  // A level already bought under this name (by a twin lock) opens straight away: there is
  // nothing left to pay for.
  if (unlocked()) return;
  // The manager learns which lock was tapped before its pop-up can be used.
  SetPopBtn();
  required(popUpManager()._PopUp, "_PopUp").setActive(true);
}

void LevelLock::ShakeThenOpen() {
  // A second tap during the shake neither shakes again nor opens a second time.
  const double now = engine::Runtime::current().time();
  // A tap at 10.0 s sets the limit to 10.35 s, so a tap at 10.2 s is dropped and one at 10.4 s
  // starts a new shake.
  if (now < shakeUntil_) return;
  shakeUntil_ = now + kShakeSeconds;
  auto* rect = gameObject().getComponent<engine::UiRect>();
  if (!rect) throw std::runtime_error(gameObject().path() + " has no UiRect to shake");
  const engine::Vec2 rest = rect->anchoredPosition();
  // The tween holds a reference that is tested at each step, so it does nothing once the rect is
  // gone.
  engine::Ref<engine::UiRect> shaken(rect);
  // A quick side-to-side swing that dies away and ends where it started.
  engine::Tween::value(gameObject(), 0.f, 1.f, kShakeSeconds, [shaken, rest](float t) {
    if (engine::UiRect* r = shaken.get())
      r->setAnchoredPosition(
          {rest.x + kShakePixels * (1 - t) * std::sin(t * 4 * std::numbers::pi_v<float>), rest.y});
  }).ease(engine::Ease::Linear);
  // Called by name, so OpenPopUp must stay registered in methods().
  invoke("OpenPopUp", kShakeSeconds);
}

void LevelLock::SetPopBtn() {
  popUpManager().SetBtn(gameObject());
}

void LevelLock::OnClick_Lock() {
  platform::PreferenceStore& prefs = engine::prefs();
  if (unlocked()) {  // never charge twice for one level
    ClosePopUp();
    SetLock();
    return;
  }
  // A wallet holding exactly the price is enough: 100 coins buy a level that costs 100.
  if (prefs.getInt(stored_keys::TotalCoin) < _CoinToUnlock) {
    platform::log::info("Not Enough Coin");
    platform::Toast::show(kNotEnoughCoins, true);
    return;
  }
  // The coins are taken before the flag is stored, so a scene without a CoinHandler fails here and
  // the level stays locked.
  required(_PopUp, "_PopUp").setActive(false);
  required(CoinHandler::Instance.get(), "CoinHandler.Instance").DetectCoin(_CoinToUnlock);
  prefs.setInt(key(), 1);
  // Reads the flag just stored, so it takes the unlocked branch and this lock is destroyed.
  SetLock();
}

void LevelLock::ClosePopUp() {
  required(_PopUp, "_PopUp").setActive(false);
}

void LevelLock::SetCointSystem() {
  static constexpr int kPriceByDay[] = {5, 15, 20, 30, 35, 40, 50, 60};
  const int days = engine::prefs().getInt(stored_keys::daycount);
  // The table starts at day 1: a count of 1 gives 5 coins, 3 gives 20 and 8 gives 60. Outside 1 to
  // 8 the price already in _CoinToUnlock stays.
  if (days >= 1 && days <= 8) _CoinToUnlock = kPriceByDay[days - 1];
}
