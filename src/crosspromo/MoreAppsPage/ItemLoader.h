// The more-apps page's built-in list, shown until the remote list is available: the maker's
// apps as the scene lists them (the other mobile platform's list is not read here).
#pragma once

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace Lumen61::MoreAppsPage {

struct ItemElement {
  engine::SpriteAsset AppIcon;
  std::string AppName;
  std::string AppId;

  void fields(engine::Fields& f) {
    f("AppIcon", AppIcon);
    f("AppName", AppName);
    f("AppId", AppId);
  }
};

class ItemLoader : public engine::Behaviour {
 public:
  std::vector<ItemElement> AndroidApps;
  std::vector<ItemElement> IosApps;

  void fields(engine::Fields& f) override;
};

}  // namespace Lumen61::MoreAppsPage
