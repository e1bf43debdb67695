// A loading screen meant for a native ad; it hides itself as soon as it starts.
#pragma once

#include "engine/Behaviour.h"

class LoadScreenWithNativeAd : public engine::Behaviour {
 protected:
  void Start() override;
};
