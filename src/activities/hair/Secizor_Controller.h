// The tools' own motion while held: the scissors ("Siczor") snip while the finger is down, and
// the straightener ("Starightner") opens its plates again when it is let go.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

class Secizor_Controller : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> stright1;
  engine::Ref<engine::GameObject> stright2;

  void fields(engine::Fields& f) override;

 protected:
  void OnMouseDown() override;
  void OnMouseUp() override;
};
