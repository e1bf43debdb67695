// The loading screen's bar: it fills in 5 seconds of frame time and then loads the main
// page, once.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace engine {
class Image;
}

class loading : public engine::Behaviour {
 public:
  // The bar: its fill amount (0 to 1) is the progress.
  engine::Ref<engine::Image> UiImage;

  void fields(engine::Fields& f) override;

 protected:
  void Update() override;
};
