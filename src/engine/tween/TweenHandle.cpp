// Tween builder calls, applied to the record they name while it lives.
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Gives access to a tween's record by system, slot and serial, without owning it. Each builder
// call looks the record up again through live() and does nothing if that fails, so a chain may go
// on after the tween has ended.
TweenSystem* TweenHandle::system() const {
  // A handle may outlive its runtime; it must not reach into a system that is gone.
  TweenSystem* now = TweenSystem::currentOrNull();
  return now == system_ ? now : nullptr;
}

TweenRecord* TweenHandle::live() const {
  TweenSystem* sys = system();
  return sys ? sys->record(index_, serial_) : nullptr;
}

TweenHandle& TweenHandle::ease(Ease curve) {
  TweenRecord* r = live();
  if (!r) return *this;
  r->ease = curve;
  return *this;
}

TweenHandle& TweenHandle::loop(Loop mode, int count) {
  TweenRecord* r = live();
  if (!r) return *this;
  r->loop = mode;
  // Loop::None forces one cycle whatever the count. Otherwise any negative count becomes -1, for
  // ever, and 0 is raised to 1.
  r->loopCount = mode == Loop::None ? 1 : (count < 0 ? -1 : std::max(1, count));
  return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
  TweenRecord* r = live();
  if (!r) return *this;
  r->delay = std::max(0.f, seconds);
  return *this;
}

TweenHandle& TweenHandle::from() {
  TweenRecord* r = live();
  if (!r) return *this;
  // A started tween already has its start value, and a value tween has no property to read.
  if (r->started || r->property == TweenProperty::Value) return *this;
  TweenSystem& sys = *system();
  // Read before the swap: alpha at 1 with target 0 becomes start 0, end 1.
  TweenRecord::Value current = sys.read(*r);
  r->start = r->end;
  r->end = current;
  r->fixedStart = true;
  sys.begin(*r);
  return *this;
}

TweenHandle& TweenHandle::onComplete(GameObject& target, std::string method) {
  TweenRecord* r = live();
  if (!r) return *this;
  r->messageTarget = &target;
  r->message = std::move(method);
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
  TweenRecord* r = live();
  if (!r) return *this;
  r->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::onComplete(const Call& call) {
  TweenRecord* r = live();
  if (!r) return *this;
  r->call = call;
  // The record always contains a Call, so this flag tells whether one was set.
  r->hasCall = true;
  return *this;
}

TweenHandle& TweenHandle::id(std::string name) {
  TweenRecord* r = live();
  if (!r) return *this;
  r->id = std::move(name);
  return *this;
}

TweenHandle& TweenHandle::unscaled(bool value) {
  TweenRecord* r = live();
  if (!r) return *this;
  r->unscaled = value;
  return *this;
}

void TweenHandle::kill() {
  // Only clears the flag; the record stays in place.
  if (TweenRecord* r = live()) r->alive = false;
}

bool TweenHandle::alive() const {
  return live() != nullptr;
}

}  // namespace engine
