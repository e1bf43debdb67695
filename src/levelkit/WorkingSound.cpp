// Starting the working clip at each switch-on, and again while the held tool is rubbed about.
#include "levelkit/WorkingSound.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"

SALON_COMPONENT(WorkingSound);

namespace {
// A held tool that has not moved for this long is at rest: its clip is not started again.
constexpr float kRestAfter = 0.25f;
}  // namespace

void WorkingSound::fields(engine::Fields& f) {
  f("source", source);
}

void WorkingSound::OnEnable() {
  engine::AudioSource& s = required(source, "source");
  // A source on this object would be stopped by the switch-off that ends every contact.
  if (&s.gameObject() == &gameObject())
    throw std::runtime_error(gameObject().path() + ": the working sound's source must stay on");
  if (!s.isPlaying()) s.play();
}

void WorkingSound::Update() {
  // The finger holds this tool when it pressed this object or one of its parents.
  engine::GameObject* pressed = engine::Input::current().pressedWorld();
  if (!pressed || !transform().isChildOf(pressed->transform())) {
    heldTool_ = {};
    return;
  }
  const engine::Vec3 at = pressed->transform().position();
  if (heldTool_.get() != pressed || at.x != heldAt_.x || at.y != heldAt_.y)
    stillFor_ = 0;
  else
    stillFor_ += engine::Runtime::current().deltaTime();
  heldTool_ = engine::Ref<engine::GameObject>(pressed);
  heldAt_ = at;
  engine::AudioSource& s = required(source, "source");
  if (stillFor_ < kRestAfter && !s.isPlaying()) s.play();
}
