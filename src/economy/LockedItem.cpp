// Locked menu items: their stored state, their looks and their pop-up.
#include "economy/LockedItem.h"

#include <stdexcept>

#include "core/StoredKeys.h"
#include "economy/CoinHandler.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/sprite/SpriteButton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

// Shows a menu item as locked or unlocked from a stored state and moves it to unlocked by coins or
// by watched videos. Awake checks the layout that later methods rely on, and Start seeds the store
// and applies the state. The same sprite button serves both states: ChangeBtnMethod points it at
// this object's pop-up while locked and at the button's own scene loading once unlocked.
// OnClickUnlockSceneByCoin and VideoWatched are the two ways to unlock; both store the state,
// switch the look and close the pop-up.
SALON_COMPONENT(LockedItem);

void LockedItem::fields(engine::Fields& f) {
  f("_Button", _Button);
  f("_Lock", _Lock);
  f("_AnimationObj", _AnimationObj);
  f("_PopUp", _PopUp);
  f("_TottalVideoTime", _TottalVideoTime);
  f("_WatchVideoPopBtn", _WatchVideoPopBtn);
  f("_WatchVideoButton", _WatchVideoButton);
  f("_TotalCoinForUnlock", _TotalCoinForUnlock);
  // A negative price would pass the balance test even with an empty wallet.
  if (_TotalCoinForUnlock < 0) f.error("_TotalCoinForUnlock", "a price cannot be below 0");
  if (_TottalVideoTime < 0) f.error("_TottalVideoTime", "a video count cannot be below 0");
}

void LockedItem::methods(engine::Methods& m) {
  m("SetStatusForWatchVideo", &LockedItem::SetStatusForWatchVideo);
  m("CheckStatusForCoin", &LockedItem::CheckStatusForCoin);
  m("ItemLock", &LockedItem::ItemLock);
  m("LockItemForCoin", &LockedItem::LockItemForCoin);
  m("ItemUnlock", &LockedItem::ItemUnlock);
  m("UnlockItemForCoin", &LockedItem::UnlockItemForCoin);
  m("ChangeBtnMethod", &LockedItem::ChangeBtnMethod);
  m("OpenWatchVideoPopUp", &LockedItem::OpenWatchVideoPopUp);
  m("OnClickUnlockSceneByCoin", &LockedItem::OnClickUnlockSceneByCoin);
  m("VideoWatched", &LockedItem::VideoWatched);
  m("ClosePopUp", &LockedItem::ClosePopUp);
}

std::string LockedItem::key() const {
  return stored_keys::objectKey(gameObject().name);
}

std::string LockedItem::videosKey() const {
  return stored_keys::videosLeftKey(gameObject().name);
}

// The pop-up's children are read by place; a pop-up without them is broken scene data, said
// when the scene loads rather than at the first tap.
void LockedItem::Awake() {
  engine::GameObject& popup = required(_PopUp, "_PopUp");
  engine::Transform& t = popup.transform();
  // Children are counted from 0, so reading child 2 takes at least three of them.
  if (t.childCount() < 3)
    throw std::runtime_error(popup.path() +
                             " (_PopUp) needs its texts as child 1 and its panel as child 2");
  engine::Transform& texts = *t.child(1);
  if (texts.childCount() < 3 || !texts.child(1)->gameObject().getComponent<engine::Text>() ||
      !texts.child(2)->gameObject().getComponent<engine::Text>())
    throw std::runtime_error(texts.gameObject().path() +
                             " (child 1 of _PopUp) needs Texts as its children 1 and 2");
  engine::GameObject& button = required(_Button, "_Button");
  // ChangeBtnMethod needs this component every time the look changes, so its absence is reported
  // at load.
  if (!button.getComponent<engine::SpriteButton>())
    throw std::runtime_error(button.path() + " (_Button) has no SpriteButton");
}

void LockedItem::Start() {
  platform::PreferenceStore& prefs = engine::prefs();
  if (_WatchVideoPopBtn) {
    // The lock state and the videos left are seeded together, and only while no state is stored.
    // Changing _TottalVideoTime later therefore does not alter an item that has already been
    // started once.
    if (!prefs.hasKey(key())) {
      prefs.setInt(key(), 0);
      prefs.setInt(videosKey(), _TottalVideoTime);
    }
    SetStatusForWatchVideo();
  }
  // This seeds coin locks; a video lock already has its key from the block above.
  if (!prefs.hasKey(key())) prefs.setInt(key(), 0);
  CheckStatusForCoin();
  SetStatusForWatchVideo();
  // The last call decides the wording. SetStatusForWatchVideo writes the video text for any locked
  // item, so a coin lock needs this second pass to show its price again.
  CheckStatusForCoin();
}

void LockedItem::setTexts(const std::string& first, const std::string& second) {
  // The children and their Text components are used without tests because Awake has already
  // checked them.
  engine::Transform& texts = *required(_PopUp, "_PopUp").transform().child(1);
  texts.child(1)->gameObject().getComponent<engine::Text>()->text = first;
  texts.child(2)->gameObject().getComponent<engine::Text>()->text = second;
}

void LockedItem::SetStatusForWatchVideo() {
  platform::log::info("Status set22");
  platform::PreferenceStore& prefs = engine::prefs();
  // Any number other than 0 counts as unlocked.
  if (prefs.getInt(key()) != 0) {
    ItemUnlock();
    return;
  }
  ItemLock();
  setTexts("Watch  " + std::to_string(prefs.getInt(videosKey())) + "  ", "Video  To  Unlock");
}

void LockedItem::CheckStatusForCoin() {
  platform::log::info("Status set");
  platform::PreferenceStore& prefs = engine::prefs();
  if (prefs.getInt(key()) != 0) {
    UnlockItemForCoin();
    return;
  }
  LockItemForCoin();
  // The lock look is the same for both kinds; the flag just picks the wording, such as "Watch   3"
  // for a video lock or "Unlock   With   200" for a coin lock.
  if (_WatchVideoPopBtn)
    setTexts("Watch   " + std::to_string(prefs.getInt(videosKey())), " Video  To  Unlock");
  else
    setTexts("Unlock   With   " + std::to_string(_TotalCoinForUnlock), "Coins");
}

void LockedItem::lockedLook() {
  required(_Lock, "_Lock").setActive(true);
  // The animated object is optional, and so is its Animator; while locked the animation is held
  // still.
  if (engine::GameObject* o = _AnimationObj.get())
    if (auto* animator = o->getComponent<engine::Animator>()) animator->setEnabled(false);
  // 1 sends the button to the pop-up; unlockedLook passes 2 to send it to the scene.
  ChangeBtnMethod(1);
}

void LockedItem::unlockedLook() {
  required(_Lock, "_Lock").setActive(false);
  if (engine::GameObject* o = _AnimationObj.get())
    if (auto* animator = o->getComponent<engine::Animator>()) animator->setEnabled(true);
  ChangeBtnMethod(2);
}

void LockedItem::ItemLock() {
  lockedLook();
}
void LockedItem::LockItemForCoin() {
  lockedLook();
}
void LockedItem::ItemUnlock() {
  unlockedLook();
}
void LockedItem::UnlockItemForCoin() {
  unlockedLook();
}

// An index other than 1 or 2 leaves the button's target and message as they were.
void LockedItem::ChangeBtnMethod(int index) {
  engine::GameObject& button = required(_Button, "_Button");
  auto* sprite = button.getComponent<engine::SpriteButton>();
  if (!sprite) throw std::runtime_error(button.path() + " (_Button) has no SpriteButton");
  if (index == 1) {
    // The message goes to this object, where methods() registers OpenWatchVideoPopUp under the
    // same string; the two must be renamed together.
    sprite->targetObject = engine::Ref<engine::GameObject>(&gameObject());
    sprite->messageName = "OpenWatchVideoPopUp";
  } else if (index == 2) {
    // Unlocked, the button sends the message to its own object, which carries the scene loading.
    sprite->targetObject = engine::Ref<engine::GameObject>(&button);
    sprite->messageName = "LoadMomDress";
  }
}

void LockedItem::setItemLocker(bool on) {
  // The locker is found by its object name. A scene without one, or one without a box collider, is
  // accepted and nothing is switched.
  if (engine::GameObject* locker = engine::find("ItemLocker"))
    if (auto* collider = locker->getComponent<engine::BoxCollider>()) collider->setEnabled(on);
}

void LockedItem::OpenWatchVideoPopUp() {
  engine::GameObject& popup = required(_PopUp, "_PopUp");
  popup.setActive(true);
  engine::GameObject& panel = popup.transform().child(2)->gameObject();
  // The panel is set to zero width and height at each opening; otherwise a second opening would
  // start at full size and show no bounce.
  panel.transform().setLocalScale(engine::Vec3{0, 0, 1});
  engine::Tween::scale(panel, engine::Vec3{1, 1, 1}, 1.f).ease(engine::Ease::OutBounce);
  // Stays on until ClosePopUp or the last video turns it off again.
  setItemLocker(true);
}

void LockedItem::OnClickUnlockSceneByCoin() {
  platform::PreferenceStore& prefs = engine::prefs();
  platform::log::info("My: {} : {}", _TotalCoinForUnlock, prefs.getInt(stored_keys::TotalCoin));
  // A balance equal to the price is enough.
  if (prefs.getInt(stored_keys::TotalCoin) < _TotalCoinForUnlock) {
    platform::log::info("Not Enough Coin");
    return;
  }
  // The price is taken before the unlock is stored: a scene with no wallet to pay into fails
  // here, with nothing stored, instead of giving the item away.
  required(CoinHandler::Instance.get(), "CoinHandler.Instance").DetectCoin(_TotalCoinForUnlock);
  prefs.setInt(key(), 1);
  // Reads the state just stored, so it shows the unlocked look and points the button at the scene.
  CheckStatusForCoin();
  // A paid item needs no more videos, so its video button is switched off.
  engine::GameObject& video = required(_WatchVideoButton, "_WatchVideoButton");
  if (auto* button = video.getComponent<engine::Button>()) button->setEnabled(false);
  // Paid, the pop-up goes, so the child sees the item open and can tap it at once.
  ClosePopUp();
}

void LockedItem::VideoWatched() {
  platform::PreferenceStore& prefs = engine::prefs();
  const int left = prefs.getInt(videosKey());
  // Starting from 3, the first two videos store 2 and then 1 and only refresh the text; the third
  // finds 1 and goes on to unlock.
  if (left > 1) {
    prefs.setInt(videosKey(), left - 1);
    SetStatusForWatchVideo();
    return;
  }
  // The video that brings the count to 0 unlocks the item, and the unlock is stored as the
  // coin path stores it, so the item stays open at its next start.
  if (left == 1) prefs.setInt(videosKey(), 0);
  // Reached with 1 left and also with 0 or less, so a count that has already run out unlocks the
  // item at the next video.
  prefs.setInt(key(), 1);
  platform::log::info("Item Unlock: {}", prefs.getInt(key()));
  unlockedLook();
  required(_PopUp, "_PopUp").setActive(false);
  setItemLocker(false);
}

void LockedItem::ClosePopUp() {
  required(_PopUp, "_PopUp").setActive(false);
  setItemLocker(false);
}
