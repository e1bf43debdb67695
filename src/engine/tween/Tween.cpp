// The game-facing tween calls.
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// Turns each call into a property, a four-number target value and a duration, and has the current
// runtime's tween system create the tween. The static calls keep no state of their own: the system
// holds the record, and the returned handle changes it afterwards. Stopping, querying and playing
// by id are passed straight to the same system.
TweenHandle make(GameObject& target, TweenProperty p, Vec3 to, float seconds) {
  return TweenSystem::current().create(&target, p, {to.x, to.y, to.z, 0}, seconds);
}
// One-number targets travel in x; the zeros after it are padding.
TweenHandle make(GameObject& target, TweenProperty p, float to, float seconds) {
  return TweenSystem::current().create(&target, p, {to, 0, 0, 0}, seconds);
}
}  // namespace

TweenHandle Tween::move(GameObject& target, Vec3 to, float seconds) {
  return make(target, TweenProperty::Position, to, seconds);
}
TweenHandle Tween::moveLocal(GameObject& target, Vec3 to, float seconds) {
  return make(target, TweenProperty::LocalPosition, to, seconds);
}
// The property names the axis, so a move to 5 is stored as {5, 0, 0, 0} without meaning y = 0.
TweenHandle Tween::moveX(GameObject& target, float to, float seconds) {
  return make(target, TweenProperty::PositionX, to, seconds);
}
TweenHandle Tween::moveY(GameObject& target, float to, float seconds) {
  return make(target, TweenProperty::PositionY, to, seconds);
}
TweenHandle Tween::moveZ(GameObject& target, float to, float seconds) {
  return make(target, TweenProperty::PositionZ, to, seconds);
}
TweenHandle Tween::moveLocalX(GameObject& target, float to, float seconds) {
  return make(target, TweenProperty::LocalX, to, seconds);
}
TweenHandle Tween::moveLocalY(GameObject& target, float to, float seconds) {
  return make(target, TweenProperty::LocalY, to, seconds);
}
TweenHandle Tween::scale(GameObject& target, Vec3 to, float seconds) {
  return make(target, TweenProperty::Scale, to, seconds);
}
// Spreads one number over the three axes, so 1.2 becomes {1.2, 1.2, 1.2}.
TweenHandle Tween::scale(GameObject& target, float uniform, float seconds) {
  return make(target, TweenProperty::Scale, Vec3{uniform, uniform, uniform}, seconds);
}
// The angles go in as three plain numbers, so a target of 360 is a full turn and not the same as
// 0.
TweenHandle Tween::rotate(GameObject& target, Vec3 eulerTo, float seconds) {
  return make(target, TweenProperty::Rotation, eulerTo, seconds);
}
TweenHandle Tween::rotateLocal(GameObject& target, Vec3 eulerTo, float seconds) {
  return make(target, TweenProperty::LocalRotation, eulerTo, seconds);
}
TweenHandle Tween::rotateZ(GameObject& target, float angle, float seconds) {
  return make(target, TweenProperty::RotationZ, angle, seconds);
}

TweenHandle Tween::jump(GameObject& target, Vec3 to, float height, int jumps, float seconds) {
  TweenSystem& sys = TweenSystem::current();
  TweenHandle h = make(target, TweenProperty::Jump, to, seconds);
  // The create call has no room for the hop settings, so they are written into the record before
  // the handle is returned. If the record cannot be found they are skipped.
  if (TweenRecord* r = sys.record(h.index_, h.serial_)) {
    r->jumpHeight = height;
    // Zero or negative counts become a single hop.
    r->jumps = jumps < 1 ? 1 : jumps;
  }
  return h;
}

TweenHandle Tween::color(GameObject& target, Color to, float seconds) {
  // Calls the system directly because a colour needs all four numbers, and make leaves the fourth
  // at 0.
  return TweenSystem::current().create(&target, TweenProperty::Color, {to.r, to.g, to.b, to.a},
                                       seconds);
}
TweenHandle Tween::alpha(GameObject& target, float to, float seconds) {
  return make(target, TweenProperty::Alpha, to, seconds);
}
TweenHandle Tween::fill(GameObject& target, float to, float seconds) {
  return make(target, TweenProperty::Fill, to, seconds);
}

TweenHandle Tween::value(float from, float to, float seconds, std::function<void(float)> fn) {
  // With no owner, no object's destruction ends this tween; whatever the function captured must
  // last until it finishes or is killed.
  return TweenSystem::current().createValue(nullptr, from, to, seconds, std::move(fn));
}
TweenHandle Tween::value(GameObject& owner, float from, float to, float seconds,
                         std::function<void(float)> fn) {
  return TweenSystem::current().createValue(&owner, from, to, seconds, std::move(fn));
}

void Tween::stopAll(GameObject& target) {
  TweenSystem::current().stopAll(target);
}
int Tween::stopById(std::string_view id) {
  return TweenSystem::current().stopById(id);
}
bool Tween::isTweening(const GameObject& target) {
  return TweenSystem::current().isTweening(target);
}
// Reaches the TweenAnimation components that are registered with the system, which they are from
// OnEnable to OnDisable.
int Tween::playById(std::string_view id) {
  return TweenSystem::current().playById(id);
}

}  // namespace engine
