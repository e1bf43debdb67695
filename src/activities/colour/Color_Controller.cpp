// Painting the colour onto the hair spot by spot.
#include "activities/colour/Color_Controller.h"

#include <stdexcept>

#include "core/LevelRewards.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "interaction/Drag.h"
#include "levelkit/MaskSpots.h"
#include "platform/Log.h"

SALON_COMPONENT(Color_Controller);

namespace {
constexpr float kTiltAngle = -30.f;
constexpr float kTiltSeconds = 0.2f;
constexpr float kAwayX = 15.f;
constexpr float kAwaySeconds = 0.5f;
}  // namespace

void Color_Controller::fields(engine::Fields& f) {
  f("_parentObject", _parentObject);
  f("bowel", bowel);
  f("maskhair", maskhair);
  f("_colorCount", _colorCount);
  f("audio", audio);
  f("hit", hit);
  f("nextbtn", nextbtn);
  f("hand", hand);
}

void Color_Controller::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& spot = other.gameObject();
  if (!mask_spots::isSpot(spot)) return;
  // The brush paints only once it is handed over: pressed while it still stirs in the bowl,
  // its tip must not colour the spots nearest the bowl before the character is even shown.
  auto* dragging = required(_parentObject, "_parentObject").getComponent<Drag>();
  if (!dragging || dragging->destroyRequested()) return;
  // One brushing sound runs on while the brush keeps finding spots, rather than restarting
  // at every spot of a sweep.
  engine::AudioSource& sound = required(audio, "audio");
  if (!sound.isPlaying()) sound.play();
  required(hand, "hand").setActive(false);
  _colorCount += 1;

  engine::GameObject& brush = required(_parentObject, "_parentObject");
  const engine::Vec3 e = brush.transform().localEulerAngles();
  engine::Tween::rotateLocal(brush, {e.x, e.y, kTiltAngle}, kTiltSeconds)
      .ease(engine::Ease::Linear);
  platform::log::info("{}", _colorCount);

  mask_spots::setShown(spot, true);
  // A painted spot is done: its box stays off so it cannot count again.
  mask_spots::setArmed(spot, false);

  if (_colorCount >= kSpotsToColour) Complete(spot);
}

void Color_Controller::Complete(engine::GameObject& spot) {
  required(audio, "audio").stop();
  _colorCount = 0;
  required(maskhair, "maskhair").setActive(false);
  engine::GameObject& brush = required(_parentObject, "_parentObject");
  if (auto* dragging = brush.getComponent<Drag>()) engine::destroy(dragging);
  // The brush leaves still in the finger: its tip must not paint on the way out.
  for (engine::Collider2D* tip : gameObject().getComponents<engine::Collider2D>())
    tip->setEnabled(false);
  engine::Tween::moveLocalX(brush, kAwayX, kAwaySeconds).ease(engine::Ease::Linear);
  engine::Tween::moveLocalX(required(bowel, "bowel"), kAwayX, kAwaySeconds)
      .ease(engine::Ease::Linear);
  required(hit.at(0), "hit[0]").play();
  required(hit.at(1), "hit[1]").play();
  required(nextbtn, "nextbtn").setActive(true);
  GiveCoin(spot.transform());
}

void Color_Controller::GiveCoin(engine::Transform& position) {
  level_rewards::giveCoinAt(position);
}
