// The registered UI hit tester.
#include "engine/UiHit.h"

namespace engine {
namespace {
UiHitTester* gTester = nullptr;
}
UiHitTester* uiHitTester() {
  return gTester;
}
void setUiHitTester(UiHitTester* tester) {
  gTester = tester;
}
}  // namespace engine
