// Wiping the layers off spot by spot.
#include "activities/facial/RemoveTool_Handler.h"

#include "activities/facial/FacialSteps.h"
#include "core/LevelRewards.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "interaction/Drag.h"
#include "levelkit/MaskSpots.h"

// Hides the mask spots a wiping tip enters and ends that tool's step at the 40th. The same code
// serves several tools, and only the object's name tells the last one apart. Complete leaves every
// spot hidden and disarmed, so a later step has to arm the boxes again: MainFaicial_Controller
// does so for the brush, Cucamber_Controller for the towel.
SALON_COMPONENT(RemoveTool_Handler);

namespace {
constexpr const char* kLastTool = "point_towel";
constexpr float kAwayX = -15.f;
constexpr float kAwaySeconds = 0.3f;
}  // namespace

void RemoveTool_Handler::fields(engine::Fields& f) {
  f("_parentobject", _parentobject);
  f("_removeCount", _removeCount);
  f("_nextObject", _nextObject);
  f("hand", hand);
  f("audio", audio);
  f("hit", hit);
  f("nextbtn", nextbtn);
  f("complete", complete);
}

void RemoveTool_Handler::Start() {
  _removeCount = 0;
}

void RemoveTool_Handler::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& spot = other.gameObject();
  if (!mask_spots::isSpot(spot)) return;

  required(hand, "hand").setActive(false);
  _removeCount += 1;
  required(audio, "audio").setActive(true);
  mask_spots::setShown(spot, false);
  mask_spots::setArmed(spot, false);
  // The count has already been raised here: the 39th spot leaves the step open, the 40th completes
  // it.
  if (_removeCount >= facial_steps::kSpotsPerStep) Complete(spot);
}

void RemoveTool_Handler::Complete(engine::GameObject& spot) {
  GiveCoin(spot.transform());
  _removeCount = 0;
  required(hit, "hit").play();
  required(audio, "audio").setActive(false);
  required(_nextObject, "_nextObject").setActive(true);
  engine::GameObject& body = required(_parentobject, "_parentobject");
  if (auto* drag = body.getComponent<Drag>()) engine::destroy(drag);
  engine::Tween::moveLocalX(body, kAwayX, kAwaySeconds).ease(engine::Ease::Linear);
  mask_spots::armEvery(false);
  mask_spots::showEvery(false);
  // nextbtn and complete are used in this branch alone, so tools with other names do not need
  // them. Renaming the towel's tip object in the scene would stop the level from showing its next
  // button.
  if (gameObject().name == kLastTool) {
    required(nextbtn, "nextbtn").setActive(true);
    required(complete.at(0), "complete[0]").play();
    required(complete.at(1), "complete[1]").play();
  }
}

void RemoveTool_Handler::GiveCoin(engine::Transform& pos) {
  level_rewards::giveCoinAt(pos);
}
