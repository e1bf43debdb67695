// The more-apps page's cache files: "Lumen61_MoreApps.json" and "MoreAppIcon_" + index + ".png" in
// the data folder.
#pragma once

#include "crosspromo/PromoUtils.h"

namespace Lumen61::MoreAppsPage {

struct UtilsNames {
  static constexpr const char* kDescriptorFile = "Lumen61_MoreApps.json";
  static constexpr const char* kIconPrefix = "MoreAppIcon_";
};
using Utils = PromoUtils<UtilsNames>;

}  // namespace Lumen61::MoreAppsPage
