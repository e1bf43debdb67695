// The main page's play button, daily-reward pop-up, and privacy, rating and exit pop-ups.
#include "shell/Main_Page.h"

#include <stdexcept>

#include "core/StoredKeys.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "shell/ClosesOnBack.h"
#include "shell/DailyRewardsInterface.h"
#include "shell/PopupLinks.h"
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
  m("privacy_policyFunction", &Main_Page::privacy_policyFunction);
  m("Vist_Web", &Main_Page::Vist_Web);
  m("OnclickDecline1", &Main_Page::OnclickDecline1);
  m("OnClickRate_Us", &Main_Page::OnClickRate_Us);
  m("OnclickDecline", &Main_Page::OnclickDecline);
  m("OnClickNo", &Main_Page::OnClickNo);
  m("OnClickyes", &Main_Page::OnClickyes);
  m("OnClickMore_Game", &Main_Page::OnClickMore_Game);
}

void Main_Page::Awake() {
  // The pop-up's handlers use both entries; a page set up with fewer fails here, by name, not
  // at the first tap.
  if (privacy_policy.size() != 2)
    throw std::runtime_error("Main_Page on " + gameObject().name +
                             ": privacy_policy needs 2 objects (the pop-up and its companion), "
                             "has " +
                             std::to_string(privacy_policy.size()));
}

void Main_Page::Start() {
  // The page's own state first: nothing that follows (the banner call among them) can leave
  // the back key and the privacy button dead.
  popup_value = 0;
  isprivacy = true;
  ispopup = true;
  if (engine::prefs().getInt(stored_keys::PrivacyPolicy) == 1) {
    // Hidden for good: the player has already dealt with the privacy notice.
    for (const auto& object : privacy_policy)
      if (engine::GameObject* o = object.get()) o->transform().setLocalScale({0, 0, 0});
  }
}

void Main_Page::Update() {
  if (!engine::Input::getKeyDown(engine::Key::Back)) return;
  // A pop-up of another kind (the parental gate, the share dialog, the calendar) closes first.
  if (ClosesOnBack::closeTopmost()) return;
  if (!ispopup) return;
  isprivacy = false;
  if (popup_value > 0) {
    scaleTo(required(Exit, "Exit"), 1);
  } else {
    scaleTo(required(Rate_us, "Rate_us"), 1);
  }
}

void Main_Page::scaleTo(engine::GameObject& popup, float scale) {
  engine::Tween::scale(popup, scale, kScaleSeconds);
}

std::string Main_Page::link(std::string_view setting) const {
  return gameObject().runtime().settings().getString(setting);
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

void Main_Page::privacy_policyFunction() {
  if (!isprivacy) return;
  Sound_Effect::Find().Click_SoundPlay();
  ispopup = false;
  scaleTo(required(privacy_policy.at(0), "privacy_policy[0]"), kPrivacyShownScale);
}

void Main_Page::Vist_Web() {
  Sound_Effect::Find().Click_SoundPlay();
  platform::LinkOpener::open(link(PopupLinks::kPrivacyPolicy));
  engine::prefs().setInt(stored_keys::PrivacyPolicy, 1);
}

void Main_Page::OnclickDecline1() {
  Sound_Effect::Find().Click_SoundPlay();
  ispopup = true;
  scaleTo(required(privacy_policy.at(0), "privacy_policy[0]"), 0);
  scaleTo(required(privacy_policy.at(1), "privacy_policy[1]"), 0);
  engine::prefs().setInt(stored_keys::PrivacyPolicy, 1);
}

void Main_Page::OnClickRate_Us() {
  Sound_Effect::Find().Click_SoundPlay();
  platform::LinkOpener::open(link(PopupLinks::kRateUs));
}

void Main_Page::OnclickDecline() {
  Sound_Effect::Find().Click_SoundPlay();
  popup_value = popup_value + 1;
  scaleTo(required(Rate_us, "Rate_us"), 0);
  scaleTo(required(Exit, "Exit"), 0);
  isprivacy = true;
}

void Main_Page::OnClickNo() {
  Sound_Effect::Find().Click_SoundPlay();
  isprivacy = true;
  popup_value = 0;
  scaleTo(required(Exit, "Exit"), 0);
}

void Main_Page::OnClickyes() {
  Sound_Effect::Find().Click_SoundPlay();
  // The main loop ends after this frame and the program exits normally; on Android that
  // hands the app back to the system.
  platform::log::info("main page: the player chose to leave the game");
  gameObject().runtime().quit();
}

void Main_Page::OnClickMore_Game() {
  Sound_Effect::Find().Click_SoundPlay();
  platform::LinkOpener::open(link(PopupLinks::kMoreGames));
}
