// A wiping tool's tip (the sponge, the towel): every mask spot it passes loses the layers
// there; at the 40th spot the face is clean, coins fly, the tool slides out of the tray and
// hands over to the next tool or prop. The towel, "point_towel", is the level's last tool:
// it also shows the next button and plays both celebrations.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

class RemoveTool_Handler : public engine::Behaviour {
 public:
  // The draggable body that loses its Drag and slides away at the end.
  engine::Ref<engine::GameObject> _parentobject;
  int _removeCount = 0;
  engine::Ref<engine::GameObject> _nextObject;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::GameObject> audio;
  engine::Ref<engine::ParticleSystem> hit;
  engine::Ref<engine::GameObject> nextbtn;
  // Celebrations of the last tool: two.
  std::vector<engine::Ref<engine::ParticleSystem>> complete;

  void GiveCoin(engine::Transform& pos);

  void fields(engine::Fields& f) override;

 protected:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Complete(engine::GameObject& spot);
};
