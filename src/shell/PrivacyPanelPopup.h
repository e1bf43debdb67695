// A privacy notice panel that stays away once the player has dealt with the privacy notice:
// its web button opens the privacy policy, and accepting remembers it (the accept button's own
// scene calls hide the panel).
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"

class PrivacyPanelPopup : public engine::Behaviour {
 public:
  void VisitWebsite();
  void AcceptOurPrivacyPolicy();

  void methods(engine::Methods& m) override;

 protected:
  void Start() override;
};
