// The per-frame poll of the network loop.
#include "engine/NetworkSystem.h"

#include <stdexcept>

#include "engine/Registry.h"
#include "engine/Runtime.h"

namespace engine {

// Polls the transfer loop in the input phase and lets callers reach it through the current
// runtime, throwing if that runtime has no such system.
SALON_SYSTEM(NetworkSystem);

void NetworkSystem::onPhase(Phase phase) {
  if (phase == Phase::Input) loop_.poll();
}

platform::NetworkLoop& network() {
  auto* system = Runtime::current().system<NetworkSystem>();
  if (!system) throw std::logic_error("the runtime has no network system");
  return system->loop();
}

}  // namespace engine
