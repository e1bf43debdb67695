// The bin: stickers and toys that fall into its 3D trigger are thrown away with a sound.
#pragma once

#include "engine/Behaviour.h"

class DustBinCollider : public engine::Behaviour {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
