// A menu host of the exit, rating and consent panels, shown and hidden outright (no scaling):
// the consent panel at every start until it is closed once, and a back key that closes an open
// panel or else opens the exit panel (once "rateus" is set) or the rating panel. Its operations
// report their failures by mail. Links come from the link settings.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"

class MainMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ExistPanel;
  engine::Ref<engine::GameObject> RateUs;
  engine::Ref<engine::GameObject> GDPRPanel;
  // A panel counts as open.
  bool ispanel = false;

  // Hides the rating and exit panels.
  void ClosePanel();
  void ExitApplication();
  // Remembers the consent and hides its panel.
  void CloseGDPRPanel();
  void MoreGames();
  void RateUsLink();
  void PrivacyPolicyLink();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Start() override;
  void Update() override;
};
