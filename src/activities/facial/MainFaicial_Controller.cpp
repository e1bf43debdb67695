// Choosing a face pack and leaving the facial level.
#include "activities/facial/MainFaicial_Controller.h"

#include <stdexcept>

#include "core/LevelRewards.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sprite/SpriteButton.h"
#include "engine/tween/Tween.h"
#include "levelkit/MaskSpots.h"

SALON_COMPONENT(MainFaicial_Controller);

namespace {
constexpr float kMenuAwayX = 15.f;
constexpr float kMenuSeconds = 0.5f;

// The menu takes one choice: while it slides away a second tap would bring out a second
// brush, which would paint the face again long after the pack was done.
void closeChoices(engine::Transform& menu) {
  for (engine::SpriteButton* b : menu.gameObject().getComponents<engine::SpriteButton>())
    b->setEnabled(false);
  for (engine::Transform* child : menu.children()) closeChoices(*child);
}

}  // namespace

void MainFaicial_Controller::fields(engine::Fields& f) {
  f("maskobject", maskobject);
  f("masking", masking);
  f("_tool", _tool);
  f("_faicialTool", _faicialTool);
  f("_cucamberCount", _cucamberCount);
}

void MainFaicial_Controller::methods(engine::Methods& m) {
  m("Mask_brush", &MainFaicial_Controller::Mask_brush);
  m("OnclickNext", &MainFaicial_Controller::OnclickNext);
}

void MainFaicial_Controller::Start() {
  instance = engine::Ref<MainFaicial_Controller>(this);
}

void MainFaicial_Controller::Mask_brush(int a) {
  // Checked access: a button numbered past the packs is broken scene data, not a crash.
  const std::size_t i = static_cast<std::size_t>(a - 1);
  required(maskobject, "maskobject").sprite = masking.at(i);
  required(_tool.at(i), "_tool").setActive(true);
  engine::GameObject& menu = required(_faicialTool, "_faicialTool");
  engine::Tween::moveLocalX(menu, kMenuAwayX, kMenuSeconds).ease(engine::Ease::Linear);
  closeChoices(menu.transform());
  mask_spots::armEvery(true);
}

void MainFaicial_Controller::OnclickNext() {
  level_rewards::openLevelComplete();
}
