// One more-apps list entry to add: its icon, its name and what a tap on it does.
#pragma once

#include <functional>
#include <string>

#include "engine/Assets.h"

namespace Lumen61::MoreAppsPage {

struct ItemContainer {
  engine::SpriteAsset sprite;
  std::string appName;
  std::function<void()> btnAction;
};

}  // namespace Lumen61::MoreAppsPage
