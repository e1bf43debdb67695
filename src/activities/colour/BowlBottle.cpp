// Starting a bottle's step at the bowl.
#include "activities/colour/BowlBottle.h"

#include "core/LevelRewards.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "levelkit/FingerHold.h"

namespace {
constexpr const char* kBowlTag = "bowel";
}

void BowlBottle::OnTriggerEnter2D(engine::Collider2D& other) {
  // A bottle is emptied once, and only from a finger: a bottle let go springs back to the tray
  // in one move that the physics sweeps, and crossing the bowl on the way is no pour.
  if (started_ || !finger_hold::holds(gameObject())) return;
  if (other.gameObject().tag != kBowlTag) return;
  started_ = true;
  startRoutine(Step(engine::Ref<engine::GameObject>(&other.gameObject())));
}

void BowlBottle::GiveCoin(engine::Transform& position) {
  level_rewards::giveCoinAt(position);
}
