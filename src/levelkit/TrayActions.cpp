// The tray levels' shared steps.
#include "levelkit/TrayActions.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"

// Stateless helpers: one moves two particle systems to a point and plays them, the other leaves a
// single panel active.
void TrayActions::sparkle(const engine::Ref<engine::ParticleSystem>& hit,
                          const engine::Ref<engine::ParticleSystem>& hit1, engine::Vec3 at) {
  for (auto* effect : {&hit, &hit1}) {
    engine::ParticleSystem& sparkles = required(*effect, effect == &hit ? "hit" : "hit1");
    sparkles.transform().setPosition(at);
    sparkles.play();
  }
}

void TrayActions::showOnly(const std::vector<engine::Ref<engine::GameObject>>& panels, int a) {
  for (const auto& panel : panels) required(panel, "SubGrid").setActive(false);
  // With a = 1 this shows panels[0]; 0 or a number past the end makes at() throw, with every panel
  // already hidden.
  required(panels.at(static_cast<std::size_t>(a - 1)), "SubGrid").setActive(true);
}
