// The share sheet's seam, behind the parental gate.
#include "platform/ShareSheet.h"

#include "platform/Log.h"
#include "platform/ParentalGate.h"

namespace platform {
namespace {
// Keeps one backend pointer for the whole process and hands it each request that passes the
// parental gate.
ShareSheet::Backend* gBackend = nullptr;
}

void ShareSheet::show(Request request) {
  ParentalGate::pass([request = std::move(request)] {
    // Read once the gate has passed, so a backend set or cleared while it was asking counts.
    if (!gBackend) {
      log::error("share sheet: this device has none; {} file(s) not shared", request.files.size());
      return;
    }
    gBackend->show(request);
  });
}

void ShareSheet::setBackend(Backend* backend) {
  gBackend = backend;
}

ShareSheet::Backend* ShareSheet::backend() {
  return gBackend;
}

}  // namespace platform
