// Counting a hair tool's contacts with the mask spots and completing its step.
#include "activities/hair/Hair_Controller.h"

#include <string>

#include "core/GameManager.h"
#include "core/LevelRewards.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "interaction/Drag.h"
#include "levelkit/MaskSpots.h"

// Reveals a new hair look spot by spot, then makes it the hair's lasting look. OnTriggerEnter2D
// counts contacts until CompleteStep copies the look to the old hair, takes the tool's Drag away
// and starts a rest of five seconds. WaitMaskActive ends the rest: it hides and arms every spot
// and makes the tool draggable again, so another pass can begin over the finished look.
SALON_COMPONENT(Hair_Controller);

namespace {

constexpr float kRestSeconds = 5.f;
constexpr float kPlateSeconds = 0.2f;

void turnPlate(engine::GameObject& plate, float z) {
  engine::Vec3 e = plate.transform().localEulerAngles();
  // Turns to an absolute z angle and keeps x and y, so repeated contacts do not add up.
  engine::Tween::rotateLocal(plate, {e.x, e.y, z}, kPlateSeconds).ease(engine::Ease::Linear);
}

// A shown spot is done: its box stays off so it cannot count again.
void showSpot(engine::GameObject& spot, bool shown) {
  mask_spots::setShown(spot, shown);
  mask_spots::setArmed(spot, !shown);
}

void everySpot(bool shown) {
  mask_spots::showEvery(shown);
  mask_spots::armEvery(!shown);
}

}  // namespace

void Hair_Controller::fields(engine::Fields& f) {
  f("_oldHair", _oldHair);
  f("_new_Hair", _new_Hair);
  f("_hairSprite", _hairSprite);
  f("_hairCount", _hairCount);
  f("_countCompare", _countCompare);
  f("staright1", staright1);
  f("staright2", staright2);
  f("ToolCollider", ToolCollider);
  f("_parentObject", _parentObject);
  f("hit", hit);
  f("audio", audio);
  f("nextbtn", nextbtn);
}

void Hair_Controller::methods(engine::Methods& m) {
  m("OnClickNext", &Hair_Controller::OnClickNext);
  m("MovetoPosition", &Hair_Controller::MovetoPosition);
  // CompleteStep passes this same name to invoke, so the two strings must stay alike.
  m("WaitMaskActive", &Hair_Controller::WaitMaskActive);
}

bool Hair_Controller::isStraightenerTip() const {
  return gameObject().name == "Point_straight";
}

void Hair_Controller::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& spot = other.gameObject();
  if (!mask_spots::isSpot(spot)) return;

  required(audio, "audio").setActive(true);
  _hairCount += 1;
  required(_new_Hair, "_new_Hair").sprite = _hairSprite;
  showSpot(spot, true);
  for (const auto& c : ToolCollider) required(c, "ToolCollider").setEnabled(false);
  if (isStraightenerTip()) {
    turnPlate(required(staright2, "staright2"), -1.38f);
    turnPlate(required(staright1, "staright1"), -11.32f);
  }
  // The comparison is strict, so the step takes one contact more than _countCompare: with 39, the
  // 40th contact completes it.
  if (_hairCount > _countCompare) CompleteStep(spot);
}

void Hair_Controller::OnTriggerExit2D(engine::Collider2D& other) {
  if (!mask_spots::isSpot(other.gameObject())) return;
  required(audio, "audio").setActive(false);
  if (isStraightenerTip()) {
    turnPlate(required(staright1, "staright1"), -1.73f);
    turnPlate(required(staright2, "staright2"), -4.61f);
  }
}

void Hair_Controller::CompleteStep(engine::GameObject& spot) {
  GiveCoin(spot.transform());
  required(nextbtn, "nextbtn").setActive(true);
  _hairCount = 0;
  required(audio, "audio").setActive(false);
  // The old hair takes the new look while the spots still show it, so the look remains when
  // WaitMaskActive hides them.
  required(_oldHair, "_oldHair").sprite = _hairSprite;
  MovetoPosition();
  invoke("WaitMaskActive", kRestSeconds);
  required(hit.at(0), "hit[0]").play();
  required(hit.at(1), "hit[1]").play();
  // Undoes the switch-off that OnTriggerEnter2D makes at each counted contact.
  for (const auto& c : ToolCollider) required(c, "ToolCollider").setEnabled(true);
  // Every spot shows the look and none can count until the rest is over.
  everySpot(true);
}

void Hair_Controller::GiveCoin(engine::Transform& position) {
  level_rewards::giveCoinAt(position);
}

void Hair_Controller::MovetoPosition() {
  engine::GameObject& tool = required(_parentObject, "_parentObject");
  // The finger loses the tool before it is put back, and cannot drag it again until WaitMaskActive
  // adds a new Drag.
  if (auto* drag = tool.getComponent<Drag>()) engine::destroy(drag);
  tool.transform().setPosition(GameManager::Instance().is_old_position);
}

void Hair_Controller::WaitMaskActive() {
  // Hiding the spots also arms them, so they can be counted again from here on.
  everySpot(false);
  engine::GameObject& tool = required(_parentObject, "_parentObject");
  // A second Drag would move the tool twice per frame; the rest ends with exactly one.
  for (Drag* d : tool.getComponents<Drag>())
    if (!d->destroyRequested()) return;
  // Reached only when the tool has no Drag, or none but those already due to be destroyed.
  tool.addComponent<Drag>();
}

void Hair_Controller::OnClickNext() {
  level_rewards::openLevelComplete();
}
