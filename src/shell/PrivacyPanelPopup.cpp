// The privacy notice panel.
#include "shell/PrivacyPanelPopup.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "platform/LinkOpener.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "shell/PopupKeys.h"

SALON_COMPONENT(PrivacyPanelPopup);

void PrivacyPanelPopup::methods(engine::Methods& m) {
  m("VisitWebsite", &PrivacyPanelPopup::VisitWebsite);
  m("AcceptOurPrivacyPolicy", &PrivacyPanelPopup::AcceptOurPrivacyPolicy);
}

void PrivacyPanelPopup::Start() {
  if (engine::prefs().getInt(PopupKeys::kPrivacyPolicy) == 1) gameObject().setActive(false);
}

void PrivacyPanelPopup::VisitWebsite() {
  platform::LinkOpener::open(
      gameObject().runtime().settings().getString(PopupKeys::kLinkPrivacyPolicy));
}

void PrivacyPanelPopup::AcceptOurPrivacyPolicy() {
  engine::prefs().setInt(PopupKeys::kPrivacyPolicy, 1);
}
