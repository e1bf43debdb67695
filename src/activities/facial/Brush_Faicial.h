// The face-pack brush's tip: every mask spot it passes shows the chosen pack there; at the
// 40th spot the whole face is covered, coins fly, the brush slides out of the tray and the
// cucumber plate with its two slices comes in. The count stays: the brush has no further use.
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

class Brush_Faicial : public engine::Behaviour {
 public:
  // What slides away when the pack is done.
  engine::Ref<engine::GameObject> _paretnObject;
  // The cucumber plate and its two slices, shown when the pack is done.
  engine::Ref<engine::GameObject> _cucamberPlatel;
  std::vector<engine::Ref<engine::GameObject>> _cucamber;
  int _brushCount = 0;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::GameObject> audio;
  engine::Ref<engine::ParticleSystem> hit;

  void GiveCoin(engine::Transform& pos);

  void fields(engine::Fields& f) override;

 protected:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Complete(engine::GameObject& spot);
};
