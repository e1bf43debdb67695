// The exit, rating and consent panels of the menu.
#include "shell/MainMenu.h"

#include "core/StoredKeys.h"
#include "diagnostics/FailureGuard.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "platform/LinkOpener.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "shell/ClosesOnBack.h"
#include "shell/PopupLinks.h"

SALON_COMPONENT(MainMenu);

void MainMenu::fields(engine::Fields& f) {
  f("ExistPanel", ExistPanel);
  f("RateUs", RateUs);
  f("GDPRPanel", GDPRPanel);
  f("ispanel", ispanel);
}

void MainMenu::methods(engine::Methods& m) {
  m("ClosePanel", &MainMenu::ClosePanel);
  m("ExitApplication", &MainMenu::ExitApplication);
  m("CloseGDPRPanel", &MainMenu::CloseGDPRPanel);
  m("MoreGames", &MainMenu::MoreGames);
  m("RateUsLink", &MainMenu::RateUsLink);
  m("PrivacyPolicyLink", &MainMenu::PrivacyPolicyLink);
}

void MainMenu::Start() {
  FailureGuard::run([&] {
    if (engine::prefs().getInt(stored_keys::privacy) == 0) {
      required(GDPRPanel, "GDPRPanel").setActive(true);
      ispanel = true;
    }
  });
}

void MainMenu::Update() {
  if (!engine::Input::getKeyUp(engine::Key::Back)) return;
  if (ClosesOnBack::closeTopmost()) return;
  if (ispanel) {
    ClosePanel();
    return;
  }
  ispanel = true;
  if (engine::prefs().getInt(stored_keys::rateus) != 0) {
    required(ExistPanel, "ExistPanel").setActive(true);
  } else {
    required(RateUs, "RateUs").setActive(true);
  }
}

void MainMenu::ClosePanel() {
  FailureGuard::run([&] {
    required(RateUs, "RateUs").setActive(false);
    required(ExistPanel, "ExistPanel").setActive(false);
    ispanel = false;
  });
}

void MainMenu::ExitApplication() {
  gameObject().runtime().quit();
}

void MainMenu::CloseGDPRPanel() {
  FailureGuard::run([&] {
    engine::prefs().setInt(stored_keys::privacy, 1);
    required(GDPRPanel, "GDPRPanel").setActive(false);
    // The consent panel was the open panel: the next back key opens a panel again instead of
    // only closing ones that are not there.
    ispanel = false;
  });
}

void MainMenu::MoreGames() {
  platform::LinkOpener::open(gameObject().runtime().settings().getString(PopupLinks::kMoreGames));
}

void MainMenu::RateUsLink() {
  platform::LinkOpener::open(gameObject().runtime().settings().getString(PopupLinks::kRateUs));
}

void MainMenu::PrivacyPolicyLink() {
  platform::LinkOpener::open(
      gameObject().runtime().settings().getString(PopupLinks::kPrivacyPolicy));
}
