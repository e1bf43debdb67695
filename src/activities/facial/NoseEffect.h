// A pulsing decoration of the nose step: it swells to (`_x`, `_y`) and back for ever, each
// decoration with a rhythm of its own. `endscene`, called from the scene when the nose is
// done, brings the step's next arrow in with its sparkles and praise sounds.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"

class NoseEffect : public engine::Behaviour {
 public:
  // The scale pulsed to.
  float _x = 1;
  float _y = 1;
  // The pulse time, drawn at start from [0.5, 1.1) s.
  float _time = 0;

  void endscene();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Start() override;
};
