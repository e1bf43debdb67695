// The cross-promotion panel's cache files: "Lumen61_SelfCrossPromo.json" and "SelfCrossPromo_" +
// index + ".png" in the data folder.
#pragma once

#include "crosspromo/PromoUtils.h"

namespace Lumen61::SelfCrossPromo {

struct SelfCrossPromoUtilsNames {
  static constexpr const char* kDescriptorFile = "Lumen61_SelfCrossPromo.json";
  static constexpr const char* kIconPrefix = "SelfCrossPromo_";
};
using SelfCrossPromoUtils = PromoUtils<SelfCrossPromoUtilsNames>;

}  // namespace Lumen61::SelfCrossPromo
