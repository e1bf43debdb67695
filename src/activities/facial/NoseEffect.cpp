// Pulsing nose decorations and the end of the nose step.
#include "activities/facial/NoseEffect.h"

#include <random>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"

// Start gives each decoration an endless ping-pong scale tween of random length. endscene is a
// separate entry, registered by name in methods; it finds its pieces by name in the scene and uses
// none of the decoration's own fields.
SALON_COMPONENT(NoseEffect);

namespace {

constexpr float kArrowX = 8.91f;
constexpr float kArrowY = -1.14f;
constexpr float kArrowSeconds = 1.f;

float pulseTime() {
  // One generator, seeded once, serves all decorations, so each Start draws the next number from
  // it.
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(0.5f, 1.1f)(generator);
}

// The step's pieces are found by name; one missing is a broken scene, said out loud.
engine::GameObject& named(const std::string& name) {
  engine::GameObject* o = engine::find(name);
  if (!o) throw std::runtime_error("the scene has no active object named " + name);
  return *o;
}

template <class C>
C& part(const std::string& name) {
  engine::GameObject& o = named(name);
  C* c = o.getComponent<C>();
  if (!c) throw std::runtime_error(o.path() + " lacks the part endscene plays");
  return *c;
}

}  // namespace

void NoseEffect::fields(engine::Fields& f) {
  f("_x", _x);
  f("_y", _y);
  f("_time", _time);
}

void NoseEffect::methods(engine::Methods& m) {
  m("endscene", &NoseEffect::endscene);
}

void NoseEffect::Start() {
  _time = pulseTime();
  engine::Vec3 s = transform().localScale();
  // _x and _y are absolute scales, not factors: a decoration placed at 0.8 with _x at 1 swells
  // from 0.8 to 1. Its z scale is kept.
  engine::Tween::scale(gameObject(), {_x, _y, s.z}, _time)
      .ease(engine::Ease::OutElastic)
      .loop(engine::Loop::PingPong);
}

void NoseEffect::endscene() {
  engine::GameObject& next = named("next");
  engine::Vec3 p = next.transform().position();
  // Keeping p.z leaves the arrow at its own depth. Pieces are looked up one by one, so a missing
  // one throws after the earlier effects have started.
  engine::Tween::move(next, {kArrowX, kArrowY, p.z}, kArrowSeconds).ease(engine::Ease::OutBounce);
  part<engine::ParticleSystem>("subpar1").play();
  part<engine::ParticleSystem>("subpar2").play();
  part<engine::AudioSource>("task5").play();
  part<engine::AudioSource>("task4").play();
}
