// The privacy notice panel.
#include "shell/PrivacyPanelPopup.h"

#include "core/StoredKeys.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "platform/LinkOpener.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "shell/PopupLinks.h"

// The stored flag links two runs: accepting writes 1, and on a later load Start reads it and
// switches the whole object off.
SALON_COMPONENT(PrivacyPanelPopup);

void PrivacyPanelPopup::methods(engine::Methods& m) {
  m("VisitWebsite", &PrivacyPanelPopup::VisitWebsite);
  m("AcceptOurPrivacyPolicy", &PrivacyPanelPopup::AcceptOurPrivacyPolicy);
}

void PrivacyPanelPopup::Start() {
  if (engine::prefs().getInt(stored_keys::PrivacyPolicy) == 1) gameObject().setActive(false);
}

void PrivacyPanelPopup::VisitWebsite() {
  platform::LinkOpener::open(
      gameObject().runtime().settings().getString(PopupLinks::kPrivacyPolicy));
}

// Start has already read the flag for this panel, so storing it here changes what later loads
// show, not the panel now open.
void PrivacyPanelPopup::AcceptOurPrivacyPolicy() {
  engine::prefs().setInt(stored_keys::PrivacyPolicy, 1);
}
