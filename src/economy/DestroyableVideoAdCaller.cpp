// Watch-video overlays: their counts, the character counters and bars, freeing the item.
#include "economy/DestroyableVideoAdCaller.h"

#include <algorithm>
#include <string_view>

#include "core/StoredKeys.h"
#include "diagnostics/FailureGuard.h"
#include "diagnostics/ToastMessage.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Toast.h"

// Keeps a watch-video overlay and the item under it in step with a stored count. OnEnable compares
// the count under the overlay's own object name with _Prefvalue and either frees the item or
// blocks it. Start fills in the character texts and bars from the store, zeroing them the first
// time. VideoWatches raises the count, updates a character's progress when the overlay's name
// matches one, and frees the item once the count is reached. Progress lives in the preference
// store, so it outlasts the overlay, which is destroyed when its item is freed.
SALON_COMPONENT(DestroyableVideoAdCaller);

namespace {

// These are compared with the whole object name, so renaming an overlay in the scene stops it from
// feeding its character and also moves its own count to another key.
constexpr std::string_view kFirstCharacter = "Watch_video";
constexpr std::string_view kSecondCharacter = "Watch_video (1)";
constexpr float kFirstStep = 0.2f;     // full after 5 videos
constexpr float kSecondStep = 0.125f;  // full after 8 videos

// A video watched for a character: its counter goes up by one and its bar by `step`.
void countForCharacter(platform::PreferenceStore& prefs, const stored_keys::Key& counter,
                       const engine::Ref<engine::Text>& text, const char* textField,
                       const stored_keys::Key& bar, const engine::Ref<engine::Image>& image,
                       const char* imageField, float step) {
  // The counter is read again after the write, so the text shows what the store holds.
  prefs.setInt(counter, prefs.getInt(counter) + 1);
  required(text, textField).text = std::to_string(prefs.getInt(counter));
  // A bar never fills past full.
  const float fill = std::min(1.f, prefs.getFloat(bar) + step);
  // With a step of 0.125, a stored 0.875 becomes 1; one more video would give 1.125, which is cut
  // back to 1 before it is stored and shown.
  prefs.setFloat(bar, fill);
  required(image, imageField).setFillAmount(fill);
}

}  // namespace

void DestroyableVideoAdCaller::fields(engine::Fields& f) {
  f("showPopup", showPopup);
  f("_Prefvalue", _Prefvalue);
  f("_CountText", _CountText);
  f("_CountText1", _CountText1);
  f("health1", health1);
  f("health2", health2);
  f("confirmationPopup", confirmationPopup);
  // Zero is accepted: a stored count of 0 already meets it, so the overlay frees its item as soon
  // as it is enabled.
  if (_Prefvalue < 0) f.error("_Prefvalue", "a video count cannot be below 0");
}

void DestroyableVideoAdCaller::methods(engine::Methods& m) {
  m("VideoWatches", &DestroyableVideoAdCaller::VideoWatches);
  m("RewardedVideoFailed", &DestroyableVideoAdCaller::RewardedVideoFailed);
}

std::string DestroyableVideoAdCaller::key() const {
  return stored_keys::objectKey(gameObject().name);
}

void DestroyableVideoAdCaller::setItemTouchable(bool on) {
  engine::Transform* parent = gameObject().transform().parent();
  // An overlay at the root of the scene has no item under it, so there is nothing to switch.
  if (!parent) return;
  engine::GameObject& item = parent->gameObject();
  // Just the first kind found is switched: an item with both a 2D box collider and a button keeps
  // its button as it is.
  if (auto* box = item.getComponent<engine::BoxCollider2D>())
    box->setEnabled(on);
  else if (auto* box3 = item.getComponent<engine::BoxCollider>())
    box3->setEnabled(on);
  else if (auto* button = item.getComponent<engine::Button>())
    button->setEnabled(on);
}

void DestroyableVideoAdCaller::freeItem() {
  // The item is reached through the overlay's parent, so it is made touchable while the overlay is
  // still there.
  setItemTouchable(true);
  engine::destroy(&gameObject());
}

void DestroyableVideoAdCaller::OnEnable() {
  FailureGuard::run([&] {
    // An overlay whose count was reached before only frees its item: it counts nothing again,
    // so re-entering the scene never grows the counters and bars.
    if (engine::prefs().getInt(key()) >= _Prefvalue)
      freeItem();
    else
      setItemTouchable(false);
  });
}

void DestroyableVideoAdCaller::Start() {
  platform::PreferenceStore& prefs = engine::prefs();
  // The Onetime flag is shared by every overlay. The first one to start zeroes both counters and
  // bars; later starts find 1 and keep the progress made so far.
  if (prefs.getInt(stored_keys::Onetime) == 0) {
    prefs.setInt(stored_keys::Onetime, 1);
    prefs.setInt(stored_keys::PomraLock, 0);
    prefs.setInt(stored_keys::Zelvispa, 0);
    prefs.setFloat(stored_keys::health1, 0.f);
    prefs.setFloat(stored_keys::health2, 0.f);
  }
  // All four references are needed on each overlay, even one whose name matches neither character.
  required(_CountText, "_CountText").text = std::to_string(prefs.getInt(stored_keys::PomraLock));
  required(_CountText1, "_CountText1").text = std::to_string(prefs.getInt(stored_keys::Zelvispa));
  const float first = prefs.getFloat(stored_keys::health1);
  const float second = prefs.getFloat(stored_keys::health2);
  required(health1, "health1").setFillAmount(first);
  required(health2, "health2").setFillAmount(second);
}

void DestroyableVideoAdCaller::VideoWatches() {
  FailureGuard::run([&] {
    platform::log::info("Rewarded Ad Showed Give Reward");
    platform::PreferenceStore& prefs = engine::prefs();
    // The overlay's own count goes up whatever its name is. With _Prefvalue 3 and a stored 2, this
    // video stores 3 and the test at the end frees the item.
    prefs.setInt(key(), prefs.getInt(key()) + 1);
    if (gameObject().name == kSecondCharacter)
      countForCharacter(prefs, stored_keys::PomraLock, _CountText, "_CountText",
                        stored_keys::health2, health2, "health2", kSecondStep);
    if (gameObject().name == kFirstCharacter)
      countForCharacter(prefs, stored_keys::Zelvispa, _CountText1, "_CountText1",
                        stored_keys::health1, health1, "health1", kFirstStep);
    // This stays last because freeing destroys the object whose name and references the steps
    // above use.
    if (prefs.getInt(key()) >= _Prefvalue) freeItem();
  });
}

void DestroyableVideoAdCaller::RewardedVideoFailed() {
  FailureGuard::run(
      [] { platform::Toast::show(std::string(ToastMessage::kRewardedVideoAdFailed), true); });
}
