// Runs the desktop toasts: installs a ToastQueue as the toast backend while the runtime
// lives (unless another backend, such as Android's, is set) and advances it by real time
// every frame. The renderer draws its current toast over everything.
#pragma once

#include "engine/System.h"
#include "engine/ui/ToastQueue.h"

namespace engine {

class ToastSystem final : public System {
 public:
  explicit ToastSystem(Runtime& rt);
  ~ToastSystem() override;
  void onPhase(Phase phase) override;

  ToastQueue& queue() { return queue_; }
  const ToastQueue& queue() const { return queue_; }

 private:
  ToastQueue queue_;
};

}  // namespace engine
