// A sprite that is shown and hidden together with another one: at the end of every frame it
// takes the other sprite's alpha. The closed-eye eyeshadow follows the closed-eye picture this
// way, so it blinks with the eyes whatever the blinking behaviour does.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class SpriteRenderer;
}

class ShownWithSprite : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> source;

  void fields(engine::Fields& f) override;

 protected:
  void OnEnable() override;

 private:
  engine::Routine follow();
  void copyAlpha();
};
