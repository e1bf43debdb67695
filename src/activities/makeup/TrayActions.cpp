// The tray levels' shared steps.
#include "activities/makeup/TrayActions.h"

#include <stdexcept>

#include "economy/CoinHandler.h"
#include "economy/PopUpHandler.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/Required.h"

// These steps keep no state of their own: they act on what the caller passes in or on a handler
// looked up at each call. Coins and the pop-up throw when their handler is absent, so a wrongly
// built scene is reported at the first use.
void TrayActions::giveCoin(engine::Transform& pos) {
  auto* coins = engine::findObjectOfType<CoinHandler>();
  if (!coins) throw std::runtime_error("the scene has no CoinHandler");
  coins->GenerateCoin(pos);
}

void TrayActions::openLevelComplete() {
  PopUpHandler* popups = PopUpHandler::Instance.get().get();
  if (!popups) throw std::runtime_error("the scene has no PopUpHandler");
  popups->Active_LevelComplete_CoinPopUp();
}

void TrayActions::sparkle(const engine::Ref<engine::ParticleSystem>& hit,
                          const engine::Ref<engine::ParticleSystem>& hit1, engine::Vec3 at) {
  // Looping over addresses lets the comparison with &hit choose the field name passed to required.
  // Each effect is moved before it plays, so it starts at the new place.
  for (auto* effect : {&hit, &hit1}) {
    engine::ParticleSystem& sparkles = required(*effect, effect == &hit ? "hit" : "hit1");
    sparkles.transform().setPosition(at);
    sparkles.play();
  }
}

void TrayActions::showOnly(const std::vector<engine::Ref<engine::GameObject>>& panels, int a) {
  for (const auto& panel : panels) required(panel, "SubGrid").setActive(false);
  required(panels.at(static_cast<std::size_t>(a - 1)), "SubGrid").setActive(true);
}
