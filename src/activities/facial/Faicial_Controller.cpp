// Putting the cleanser on spot by spot.
#include "activities/facial/Faicial_Controller.h"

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

// Spreads the cleanser over the mask spots the tip enters and, at the 40th, passes the face on to
// the next tool. Each contact in OnTriggerEnter2D counts a spot, reveals it and disarms it;
// Complete then reveals the whole face and disarms every box. ArmSpotsAfterPause arms them again
// one second later, so the same boxes can be counted a second time by the wiping tool.
SALON_COMPONENT(Faicial_Controller);

namespace {
constexpr float kTiltZ = -50.f;
constexpr float kTiltSeconds = 0.1f;
constexpr float kAwayX = -14.f;
constexpr float kAwaySeconds = 0.1f;
// The foam covers the face for a moment before the wiping tool can take it off.
constexpr float kPauseSeconds = 1.f;
}  // namespace

void Faicial_Controller::fields(engine::Fields& f) {
  f("_Cleanser", _Cleanser);
  f("rotate_object", rotate_object);
  f("shampo", shampo);
  f("Next_Item", Next_Item);
  f("hit", hit);
  f("audio", audio);
  f("hand", hand);
}

void Faicial_Controller::Start() {
  _Cleanser = 0;
}

void Faicial_Controller::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& spot = other.gameObject();
  if (!mask_spots::isSpot(spot)) return;

  required(hand, "hand").setActive(false);
  _Cleanser += 1;
  required(audio, "audio").setActive(true);
  required(shampo, "shampo").play();
  mask_spots::setShown(spot, true);
  mask_spots::setArmed(spot, false);
  engine::GameObject& body = required(rotate_object, "rotate_object");
  engine::Vec3 e = body.transform().localEulerAngles();
  // The target is an absolute angle, so repeated contacts do not add up: a body already at z -50
  // stays there, with its x and y angles kept.
  engine::Tween::rotateLocal(body, {e.x, e.y, kTiltZ}, kTiltSeconds).ease(engine::Ease::Linear);
  if (_Cleanser >= facial_steps::kSpotsPerStep) Complete(spot);
}

void Faicial_Controller::Complete(engine::GameObject& spot) {
  GiveCoin(spot.transform());
  required(shampo, "shampo").stop();
  required(audio, "audio").setActive(false);
  _Cleanser = 0;
  required(hit, "hit").play();
  // The next tool appears at once, but the spots give it nothing to count until ArmSpotsAfterPause
  // has run.
  required(Next_Item, "Next_Item").setActive(true);
  engine::GameObject& body = required(rotate_object, "rotate_object");
  // Without its Drag the body no longer follows the finger, which would work against the slide
  // below.
  if (auto* drag = body.getComponent<Drag>()) engine::destroy(drag);
  engine::Tween::moveLocalX(body, kAwayX, kAwaySeconds).ease(engine::Ease::Linear);
  // The whole face shows the foam, and nothing counts until the pause is over.
  mask_spots::showEvery(true);
  mask_spots::armEvery(false);
  startRoutine(ArmSpotsAfterPause());
}

engine::Routine Faicial_Controller::ArmSpotsAfterPause() {
  co_await engine::wait(kPauseSeconds);
  mask_spots::armEvery(true);
}

void Faicial_Controller::GiveCoin(engine::Transform& pos) {
  level_rewards::giveCoinAt(pos);
}
