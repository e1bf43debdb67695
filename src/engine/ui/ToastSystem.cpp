// Toast backend installation and timing.
#include "engine/ui/ToastSystem.h"

#include "engine/Registry.h"
#include "engine/Runtime.h"

namespace engine {

// Hands its own queue to the toast interface, then ages it in LateUpdate by unscaled time.
SALON_SYSTEM(ToastSystem);

ToastSystem::ToastSystem(Runtime& rt) : System(rt) {
  if (!platform::Toast::backend()) platform::Toast::setBackend(&queue_);
}

ToastSystem::~ToastSystem() {
  // Another backend may have replaced the queue since; that one must stay.
  if (platform::Toast::backend() == &queue_) platform::Toast::setBackend(nullptr);
}

void ToastSystem::onPhase(Phase phase) {
  if (phase == Phase::LateUpdate) queue_.advance(runtime().unscaledDeltaTime());
}

}  // namespace engine
