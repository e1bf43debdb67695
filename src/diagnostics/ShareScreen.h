// The share button at the end of a makeover: the screen exactly as it is shown, hiding nothing
// and adding nothing, goes to the share service.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"

class ShareScreen : public engine::Behaviour {
 public:
  void ShareScreenShot();

  void methods(engine::Methods& m) override;
};
