// Letting go of the cleanser applicator ("Cleanser_Tool") straightens it again and stops its
// lather; on any other tool it does nothing.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class ParticleSystem;
}

class Add_ToolHandler : public engine::Behaviour {
 public:
  // Stopped when the tool is let go.
  engine::Ref<engine::ParticleSystem> hit;

  void fields(engine::Fields& f) override;

 protected:
  void OnMouseUp() override;
};
