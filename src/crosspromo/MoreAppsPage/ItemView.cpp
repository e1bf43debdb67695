// The list entry's fields.
#include "crosspromo/MoreAppsPage/ItemView.h"

#include "engine/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lumen61::MoreAppsPage {

// Binds the references that MoreAppsScrollController::AddItem fills in on a copy of the template:
// icon, name and button.
SALON_COMPONENT(ItemView);

void ItemView::fields(engine::Fields& f) {
  f("icon", icon);
  f("appName", appName);
  f("btn", btn);
}

}  // namespace Lumen61::MoreAppsPage
