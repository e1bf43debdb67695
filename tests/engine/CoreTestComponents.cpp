// Behaviours used by the runtime's tests.
#include "CoreTestComponents.h"

#include "engine/Registry.h"

namespace testing_support {
std::vector<std::string>& journal() {
  // Built on first use and kept for the whole process, so entries carry over between tests until
  // one of them calls clear().
  static std::vector<std::string> j;
  return j;
}
}  // namespace testing_support

void TestRecorder::log(const char* what) {
  testing_support::journal().push_back(gameObject().name + "." + what);
}

SALON_COMPONENT(TestRecorder);
SALON_COMPONENT(TestFields);
SALON_COMPONENT(TestThrower);
SALON_COMPONENT(TestCounter);
