// The every-third-start rating pop-up.
#include "shell/PopupForRateUs.h"

#include "core/StoredKeys.h"
#include "diagnostics/FailureGuard.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "platform/LinkOpener.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "shell/PopupLinks.h"

SALON_COMPONENT(PopupForRateUs);

void PopupForRateUs::methods(engine::Methods& m) {
  m("RateUs", &PopupForRateUs::RateUs);
  m("Close", &PopupForRateUs::Close);
}

void PopupForRateUs::Start() {
  platform::PreferenceStore& prefs = engine::prefs();
  if (prefs.getInt(stored_keys::AppRate) == 1) {
    gameObject().setActive(false);
    return;
  }
  const int n = prefs.getInt(stored_keys::ratePopupCount, stored_keys::ratePopupCount.intDefault);
  ratePopupCount = n;
  if (n % 3 != 0) gameObject().setActive(false);
  prefs.setInt(stored_keys::ratePopupCount, n + 1);
}

void PopupForRateUs::RateUs() {
  FailureGuard::run(*this, "RateUs", [&] {
    const platform::Settings& settings = gameObject().runtime().settings();
#if defined(__ANDROID__)
    // The store app's own page of this game.
    platform::LinkOpener::open(settings.getString(PopupLinks::kStoreDetails) +
                               settings.getString(PopupLinks::kPackageId));
#else
    platform::LinkOpener::open(settings.getString(PopupLinks::kRateUs));
#endif
    engine::prefs().setInt(stored_keys::AppRate, 1);
  });
}

void PopupForRateUs::Close() {
  gameObject().setActive(false);
}
