// Painting the face pack on spot by spot.
#include "activities/facial/Brush_Faicial.h"

#include <stdexcept>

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

// Counts mask spots as the brush tip enters them and ends the face-pack step at the 40th.
// OnTriggerEnter2D handles one spot per contact, and Complete then hands the scene to the cucumber
// step. The spots' boxes are shared with the other facial tools: MainFaicial_Controller arms them
// when a pack is chosen, and Complete leaves them disarmed until Cucamber_Controller arms them
// after the rest.
SALON_COMPONENT(Brush_Faicial);

namespace {
constexpr float kAwayX = 15.f;
constexpr float kAwaySeconds = 0.5f;
}  // namespace

void Brush_Faicial::fields(engine::Fields& f) {
  f("_paretnObject", _paretnObject);
  f("_cucamberPlatel", _cucamberPlatel);
  f("_cucamber", _cucamber);
  f("_brushCount", _brushCount);
  f("hand", hand);
  f("audio", audio);
  f("hit", hit);
}

void Brush_Faicial::Start() {
  _brushCount = 0;
}

void Brush_Faicial::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& spot = other.gameObject();
  if (!mask_spots::isSpot(spot)) return;

  required(hand, "hand").setActive(false);
  required(audio, "audio").setActive(true);
  _brushCount += 1;
  // With its box off, a spot passed again does not count twice, so 40 means 40 different spots.
  mask_spots::setArmed(spot, false);
  mask_spots::setShown(spot, true);
  if (_brushCount >= facial_steps::kSpotsPerStep) Complete(spot);
}

void Brush_Faicial::Complete(engine::GameObject& spot) {
  GiveCoin(spot.transform());
  required(audio, "audio").setActive(false);
  required(hit, "hit").play();
  // The brush is the tip's parent: it stops following the finger where it is.
  engine::Transform* brush = transform().parent();
  if (!brush) throw std::runtime_error(gameObject().path() + " is not on a brush");
  if (auto* drag = brush->gameObject().getComponent<Drag>()) engine::destroy(drag);
  engine::Tween::moveLocalX(required(_paretnObject, "_paretnObject"), kAwayX, kAwaySeconds)
      .ease(engine::Ease::Linear);
  required(_cucamberPlatel, "_cucamberPlatel").setActive(true);
  // at() throws if the list holds fewer than two slices. Cucamber_Controller::Rest later finds
  // this component and hides the same two entries.
  required(_cucamber.at(0), "_cucamber[0]").setActive(true);
  required(_cucamber.at(1), "_cucamber[1]").setActive(true);
  mask_spots::showEvery(true);
  mask_spots::armEvery(false);
}

void Brush_Faicial::GiveCoin(engine::Transform& pos) {
  level_rewards::giveCoinAt(pos);
}
