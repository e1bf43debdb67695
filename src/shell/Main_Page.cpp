// The main page's play button and daily-reward pop-up.
#include "shell/Main_Page.h"

#include "core/StoredKeys.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "platform/PreferenceStore.h"
#include "shell/DailyRewardsInterface.h"
#include "sound/Sound_Effect.h"

SALON_COMPONENT(Main_Page);

void Main_Page::fields(engine::Fields& f) {
  f("privacy_policy", privacy_policy);
  f("Rate_us", Rate_us);
  f("Exit", Exit);
  f("RewadedPopup", RewadedPopup);
  f("cnavasbg", cnavasbg);
  f("isprivacy", isprivacy);
  f("ispopup", ispopup);
}

void Main_Page::methods(engine::Methods& m) {
  m("OnClickPlaybtn", &Main_Page::OnClickPlaybtn);
  m("Reward", &Main_Page::Reward);
  m("Onclick_Cancel", &Main_Page::Onclick_Cancel);
}

void Main_Page::Start() {
  if (engine::prefs().getInt(stored_keys::PrivacyPolicy) == 1) {
    // Hidden for good: the player has already dealt with the privacy notice.
    for (const auto& object : privacy_policy)
      if (engine::GameObject* o = object.get()) o->transform().setLocalScale({0, 0, 0});
  }
  popup_value = 0;
  isprivacy = true;
  ispopup = true;
}

void Main_Page::OnClickPlaybtn() {
  if (!required(cnavasbg, "cnavasbg").activeInHierarchy()) {
    engine::loadScene("Selection");
  } else if (DailyRewardReady()) {
    required(RewadedPopup, "RewadedPopup").setActive(true);
  }
  Sound_Effect::Find().Click_SoundPlay();
}

bool Main_Page::DailyRewardReady() const {
  // The first calendar window of the page answers; a page without one has nothing to claim.
  const auto* window = engine::findObjectOfType<DailyRewardsInterface>();
  return window && window->readyToClaim;
}

void Main_Page::Reward() {
  if (!isfun) return;
  isfun = false;
  required(RewadedPopup, "RewadedPopup").setActive(true);
}

void Main_Page::Onclick_Cancel() {
  required(RewadedPopup, "RewadedPopup").setActive(false);
  isprivacy = true;
  ispopup = true;
}
