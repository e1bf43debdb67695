// A cucumber slice: held onto the eye target that carries its name, it lies on that eye.
// When the second slice lies down, coins fly, the plate slides away and the timer counts the
// 6 s rest; then the towel comes, the slices go and every mask spot is armed for the towel.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Cucamber_Controller : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _cucamberPlate;
  // Shown while the slices rest.
  engine::Ref<engine::GameObject> _timer;
  // The towel tool, shown when the rest is over.
  engine::Ref<engine::GameObject> Towel;
  engine::Ref<engine::GameObject> hand;
  // The little sound of the slice landing on its eye (a working sound, switched on once);
  // none when empty.
  engine::Ref<engine::GameObject> audio;

  void GiveCoin(engine::Transform& pos);

  void fields(engine::Fields& f) override;

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void LieDown(engine::GameObject& target);
  engine::Routine Rest();
};
