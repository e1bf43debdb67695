// Laying the cucumber slices on the eyes and resting under them.
#include "activities/facial/Cucamber_Controller.h"

#include <stdexcept>

#include "activities/facial/Brush_Faicial.h"
#include "activities/facial/MainFaicial_Controller.h"
#include "core/LevelRewards.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "interaction/Drag.h"
#include "levelkit/FingerHold.h"
#include "levelkit/MaskSpots.h"

SALON_COMPONENT(Cucamber_Controller);

namespace {

constexpr int kSlices = 2;
constexpr float kPlateAwayX = 15.f;
constexpr float kPlateSeconds = 0.5f;
constexpr float kRestSeconds = 6.f;

engine::SpriteRenderer& spriteOf(engine::GameObject& o) {
  auto* sprite = o.getComponent<engine::SpriteRenderer>();
  if (!sprite) throw std::runtime_error(o.path() + " has no SpriteRenderer");
  return *sprite;
}

}  // namespace

void Cucamber_Controller::fields(engine::Fields& f) {
  f("_cucamberPlate", _cucamberPlate);
  f("_timer", _timer);
  f("Towel", Towel);
  f("hand", hand);
  f("audio", audio);
}

void Cucamber_Controller::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& target = other.gameObject();
  if (target.name != gameObject().name) return;
  // A slice lies down only from the finger: one let go elsewhere springs back to the plate in
  // one move that the physics sweeps, and crossing its eye on the way is no placing.
  if (!finger_hold::holds(gameObject())) return;

  MainFaicial_Controller* main = MainFaicial_Controller::instance.get().get();
  if (!main) throw std::runtime_error("the scene has no MainFaicial_Controller");
  main->_cucamberCount += 1;
  LieDown(target);
  if (main->_cucamberCount != kSlices) return;

  GiveCoin(target.transform());
  required(hand, "hand").setActive(false);
  main->_cucamberCount = 0;
  engine::Tween::moveLocalX(required(_cucamberPlate, "_cucamberPlate"), kPlateAwayX, kPlateSeconds)
      .ease(engine::Ease::Linear);
  required(_timer, "_timer").setActive(true);
  startRoutine(Rest());
}

void Cucamber_Controller::LieDown(engine::GameObject& target) {
  spriteOf(gameObject()).setEnabled(false);
  spriteOf(target).setEnabled(true);
  // A slice that lies on its eye is done: without this the invisible slice could still be
  // picked up from the plate and dropped on the eye again, counting as the second slice and
  // finishing the step with one eye bare.
  for (engine::Collider2D* c : gameObject().getComponents<engine::Collider2D>())
    c->setEnabled(false);
  for (engine::Collider2D* c : target.getComponents<engine::Collider2D>()) c->setEnabled(false);
  if (auto* drag = gameObject().getComponent<Drag>()) engine::destroy(drag);
  if (engine::GameObject* landing = audio.get()) landing->setActive(true);
}

engine::Routine Cucamber_Controller::Rest() {
  co_await engine::wait(kRestSeconds);
  required(Towel, "Towel").setActive(true);
  required(_timer, "_timer").setActive(false);
  auto* brush = engine::findObjectOfType<Brush_Faicial>();
  if (!brush) throw std::runtime_error("the scene has no Brush_Faicial");
  // This slice may be one of them: the routine ends with this step, so hiding it is safe.
  required(brush->_cucamber.at(0), "_cucamber[0]").setActive(false);
  required(brush->_cucamber.at(1), "_cucamber[1]").setActive(false);
  mask_spots::armEvery(true);
}

void Cucamber_Controller::GiveCoin(engine::Transform& pos) {
  level_rewards::giveCoinAt(pos);
}
