// The built-in list's fields.
#include "crosspromo/MoreAppsPage/ItemLoader.h"

#include "engine/Registry.h"

namespace Lumen61::MoreAppsPage {

SALON_COMPONENT(ItemLoader);

void ItemLoader::fields(engine::Fields& f) {
  f("AndroidApps", AndroidApps);
  f("IosApps", IosApps);
}

}  // namespace Lumen61::MoreAppsPage
