// One entry of the more-apps list as the item template lays it out: the app's icon, its name
// and the button that opens its store page.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Lumen61::MoreAppsPage {

class ItemView : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> appName;
  engine::Ref<engine::Button> btn;

  void fields(engine::Fields& f) override;
};

}  // namespace Lumen61::MoreAppsPage
