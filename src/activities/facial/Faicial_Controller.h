// The cleanser applicator's tip: every mask spot it passes shows the cleanser foam there
// while the tool tilts and lathers; at the 40th spot the whole face is foamy, coins fly, the
// applicator slides out of the tray, the next tool comes, and a second later every spot is
// armed again for the tool that wipes the foam off.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

class Faicial_Controller : public engine::Behaviour {
 public:
  // Spots counted in this pass.
  int _Cleanser = 0;
  // The draggable body that tilts while working and slides away at the end.
  engine::Ref<engine::GameObject> rotate_object;
  // Lather at every counted spot.
  engine::Ref<engine::ParticleSystem> shampo;
  // The tool that comes next.
  engine::Ref<engine::GameObject> Next_Item;
  engine::Ref<engine::ParticleSystem> hit;
  engine::Ref<engine::GameObject> audio;
  engine::Ref<engine::GameObject> hand;

  void GiveCoin(engine::Transform& pos);

  void fields(engine::Fields& f) override;

 protected:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Complete(engine::GameObject& spot);
  engine::Routine ArmSpotsAfterPause();
};
