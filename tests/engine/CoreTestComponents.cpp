// Behaviours used by the runtime's tests.
#include "CoreTestComponents.h"

#include "engine/Registry.h"

namespace test_support {
std::vector<std::string>& journal() {
  // Built on the first call, so it is ready whenever a component logs. Lines pile up across tests
  // until one clears them.
  static std::vector<std::string> j;
  return j;
}
}  // namespace test_support

void TestRecorder::log(const char* what) {
  test_support::journal().push_back(gameObject().name + "." + what);
}

SALON_COMPONENT(TestRecorder);
SALON_COMPONENT(TestFields);
SALON_COMPONENT(TestThrower);
SALON_COMPONENT(TestCounter);
