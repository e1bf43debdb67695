// Switching the face's mask spots and awarding a step's coins.
#include "activities/facial/FaceSpots.h"

#include <stdexcept>
#include <string>

#include "core/LevelRewards.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteMask.h"

namespace face_spots {

namespace {

// Spots are scene data: one without its mask or its box is a broken scene, said out loud.
engine::SpriteMask& maskOf(engine::GameObject& spot) {
  auto* mask = spot.getComponent<engine::SpriteMask>();
  if (!mask) throw std::runtime_error("mask spot " + spot.path() + " has no SpriteMask");
  return *mask;
}

}  // namespace

bool isSpot(const engine::GameObject& object) {
  return object.tag == kTag;
}

void setMask(engine::GameObject& spot, bool shown) {
  maskOf(spot).setEnabled(shown);
}

void setArmed(engine::GameObject& spot, bool armed) {
  auto boxes = spot.getComponents<engine::Collider2D>();
  if (boxes.empty()) throw std::runtime_error("mask spot " + spot.path() + " has no 2D box");
  for (engine::Collider2D* box : boxes) box->setEnabled(armed);
}

void setEveryMask(bool shown) {
  for (engine::GameObject* spot : engine::Runtime::current().findAllWithTag(kTag))
    setMask(*spot, shown);
}

void armEvery(bool armed) {
  for (engine::GameObject* spot : engine::Runtime::current().findAllWithTag(kTag))
    setArmed(*spot, armed);
}

void giveCoinAt(engine::Transform& position) {
  level_rewards::giveCoinAt(position);
}

}  // namespace face_spots
