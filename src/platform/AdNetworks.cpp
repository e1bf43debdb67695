// The process's ad network binding.
#include "platform/AdNetworks.h"

#include <stdexcept>
#include <string>

namespace platform {
namespace {
// Held without ownership, so whoever sets a binding must keep it alive until it is replaced or
// cleared with null.
AdNetworks::Binding* current = nullptr;
}

void AdNetworks::setBinding(Binding* binding) {
  current = binding;
}

AdNetworks::Binding* AdNetworks::binding() {
  return current;
}

AdNetworks::Binding& AdNetworks::require(const char* who) {
  // Throws where binding() would return null and adOnScreen() would answer false.
  if (!current) throw std::runtime_error(std::string(who) + ": no ad networks on this device");
  return *current;
}

bool AdNetworks::adOnScreen() {
  return current && current->adOnScreen();
}

}  // namespace platform
