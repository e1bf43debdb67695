// The runtime's hold on the network: one transfer loop per runtime, polled at the start of
// every frame (before Update), so transfer callbacks run on the game thread and a frame never
// waits on the network. Transfers still running when the runtime ends are dropped.
#pragma once

#include "engine/System.h"
#include "platform/NetworkLoop.h"

namespace engine {

class NetworkSystem : public System {
 public:
  explicit NetworkSystem(Runtime& rt) : System(rt) {}
  void onPhase(Phase phase) override;
  platform::NetworkLoop& loop() { return loop_; }

 private:
  platform::NetworkLoop loop_;
};

// The transfer loop of the current runtime.
platform::NetworkLoop& network();

}  // namespace engine
