// The toast facade and its backend seam.
#include "platform/Toast.h"

#include "platform/Log.h"

namespace platform {
namespace {
// Logs each toast, then moves its text on to the one backend in gBackend, which must be replaced
// or cleared through setBackend before it is destroyed.
Toast::Backend* gBackend = nullptr;
}

void Toast::show(std::string text, bool longDuration) {
  log::debug("toast ({}): {}", longDuration ? "long" : "short", text);
  if (gBackend) gBackend->show(std::move(text), longDuration);
}

void Toast::setBackend(Backend* backend) {
  gBackend = backend;
}

Toast::Backend* Toast::backend() {
  return gBackend;
}

}  // namespace platform
