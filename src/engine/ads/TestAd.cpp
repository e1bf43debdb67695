// Count-down of a test ad.
#include "engine/ads/TestAd.h"

#include <cmath>

namespace engine {

int TestAd::secondsLeft() const {
  if (closable()) return 0;
  return static_cast<int>(std::ceil(closeAfter - elapsed));
}

}  // namespace engine
