// The parental gate's seam.
#include "platform/ParentalGate.h"

namespace platform {
namespace {
ParentalGate::Backend* gBackend = nullptr;
}

void ParentalGate::pass(std::function<void()> action) {
  // Calling an empty std::function throws, so it is dropped before any gate asks.
  if (!action) return;
  if (gBackend) {
    gBackend->ask(std::move(action));
  } else {
    action();
  }
}

void ParentalGate::setBackend(Backend* backend) {
  // Install null before destroying the backend, since pass() calls through this raw pointer.
  gBackend = backend;
}

ParentalGate::Backend* ParentalGate::backend() {
  return gBackend;
}

}  // namespace platform
