// The native card's cache files: "Lumen61_NativeAds.json" and "NativeAds_" + index + ".png" in the
// data folder.
#pragma once

#include "crosspromo/PromoUtils.h"

namespace Lumen61::SelfCrossPromo {

struct NativeAdsUtilsNames {
  static constexpr const char* kDescriptorFile = "Lumen61_NativeAds.json";
  static constexpr const char* kIconPrefix = "NativeAds_";
};
using NativeAdsUtils = PromoUtils<NativeAdsUtilsNames>;

}  // namespace Lumen61::SelfCrossPromo
