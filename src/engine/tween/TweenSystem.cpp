// Tween records: creation, start, replacement, advance, completion and stopping.
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Tintable.h"
#include "engine/tween/TweenAnimation.h"
#include "platform/Log.h"

namespace engine {

// Drives tweens through records kept in reusable slots. A new record waits out its delay in
// advance(), is started by begin(), written by apply() and finished by complete(), with onPhase()
// walking the live ones once a frame. Stopping only clears the alive flag, so loops over order_
// stay valid while callbacks stop or replace tweens; the slot goes back to free_ in the sweep that
// ends the tween phase. Handles name a record by index and serial, and both must still match for
// the record to be reached.
SALON_SYSTEM(TweenSystem);

namespace {

// The system made last on this thread. It is a shortcut for currentOrNull(), which checks that it
// belongs to the current runtime before using it.
thread_local TweenSystem* gTweens = nullptr;

// Which parts of an object a tween drives; tweens that share a part replace each other.
enum Channel : unsigned {
  kX = 1,
  kY = 2,
  kZ = 4,
  kScale = 8,
  kRotation = 16,
  kRgb = 32,
  kAlpha = 64,
  kFill = 128,
};

// World position, local position and jump share bits because they move the same transform. Value
// has no bits, so it neither replaces a tween nor is replaced by one.
unsigned channels(TweenProperty p) {
  switch (p) {
    case TweenProperty::Position:
    case TweenProperty::LocalPosition:
    case TweenProperty::Jump:
      return kX | kY | kZ;
    case TweenProperty::PositionX:
    case TweenProperty::LocalX:
      return kX;
    case TweenProperty::PositionY:
    case TweenProperty::LocalY:
      return kY;
    case TweenProperty::PositionZ:
      return kZ;
    case TweenProperty::Scale:
      return kScale;
    case TweenProperty::Rotation:
    case TweenProperty::LocalRotation:
    case TweenProperty::RotationZ:
      return kRotation;
    case TweenProperty::Color:
      return kRgb | kAlpha;
    case TweenProperty::Alpha:
      return kAlpha;
    case TweenProperty::Fill:
      return kFill;
    case TweenProperty::Value:
      return 0;
  }
  return 0;
}

bool needsTint(TweenProperty p) {
  return p == TweenProperty::Color || p == TweenProperty::Alpha;
}

// t is not held to 0..1: an eased progress of 1.1 between 0 and 10 gives 11, so an easing may
// overshoot.
float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// Cycles are compared with some slack: 60 steps of 1/60 s must end a one-second tween.
constexpr double kCycleSlack = 1e-5;

}  // namespace

TweenSystem::TweenSystem(Runtime& rt) : System(rt) {
  order_.reserve(128);
  free_.reserve(128);
  gTweens = this;
}

TweenSystem::~TweenSystem() {
  // A newer system on this thread may have taken the pointer over; it must then stay as it is.
  if (gTweens == this) gTweens = nullptr;
}

TweenSystem* TweenSystem::currentOrNull() {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) return nullptr;
  // With several runtimes on one thread the shortcut may belong to another of them; then the
  // current one is asked for its own system.
  if (gTweens && &gTweens->runtime() == rt) return gTweens;
  return rt->system<TweenSystem>();
}

TweenSystem& TweenSystem::current() {
  if (TweenSystem* t = currentOrNull()) return *t;
  throw std::logic_error("the runtime has no tween system");
}

// Resolves a handle, or gives null. A slot gets a new serial each time it is filled and 0 when it
// is swept, so a handle to an earlier tween does not match the slot's next one. The alive test
// also turns away tweens that were stopped but not yet swept.
TweenRecord* TweenSystem::record(std::uint32_t index, std::uint32_t serial) {
  if (serial == 0 || index >= records_.size()) return nullptr;
  TweenRecord& r = records_[index];
  return r.serial == serial && r.alive ? &r : nullptr;
}

// ---------------------------------------------------------------- creation

TweenHandle TweenSystem::create(GameObject* target, TweenProperty property, TweenRecord::Value to,
                                float seconds) {
  // The Ref tells whether the component still exists; the two plain interface pointers may be
  // followed only while it does. They are found once here, so no frame has to search the
  // components.
  Ref<Component> drawn;
  Tintable* tintable = nullptr;
  Fillable* fillable = nullptr;
  if (target && (needsTint(property) || property == TweenProperty::Fill)) {
    for (const auto& c : target->components()) {
      if (needsTint(property) && (tintable = dynamic_cast<Tintable*>(c.get()))) {
        drawn = c.get();
        break;
      }
      if (property == TweenProperty::Fill && (fillable = dynamic_cast<Fillable*>(c.get()))) {
        drawn = c.get();
        break;
      }
    }
    // Fails before a slot is taken, so there is nothing to undo and the caller gets an empty
    // handle.
    if (!drawn) {
      platform::log::error("tween on {}: it has no {} component", target->path(),
                           property == TweenProperty::Fill ? "fillable" : "tintable");
      return {};
    }
  }

  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
    // The sweep clears only the callbacks and the serial, so the rest of the previous tween's
    // settings must be wiped before the slot is used again.
    records_[index] = TweenRecord{};
  } else {
    index = static_cast<std::uint32_t>(records_.size());
    records_.grow();
  }
  TweenRecord& r = records_[index];
  r.serial = nextSerial_++;
  // Serial 0 stands for no tween, so the counter steps over it when it wraps round.
  if (nextSerial_ == 0) nextSerial_ = 1;
  r.alive = true;
  r.property = property;
  r.hasTarget = target != nullptr;
  r.target = target;
  // Kept for apply(), which follows it only after finding the target alive.
  r.transform = target ? &target->transform() : nullptr;
  r.drawn = drawn;
  r.tintable = tintable;
  r.fillable = fillable;
  r.end = to;
  // Keeps the division in advance() away from zero: a tween of 0 seconds gets 0.0001 and is over
  // in the first frame at least that long.
  r.duration = std::max(seconds, 1e-4f);
  order_.push_back(index);
  return TweenHandle(this, index, r.serial);
}

// begin() reads no start for a value tween, so `from` is stored here, before the first advance.
TweenHandle TweenSystem::createValue(GameObject* owner, float from, float to, float seconds,
                                     std::function<void(float)> fn) {
  TweenHandle h = create(owner, TweenProperty::Value, {to, 0, 0, 0}, seconds);
  if (TweenRecord* r = record(h.index_, h.serial_)) {
    r->start = {from, 0, 0, 0};
    r->onValue = std::move(fn);
  }
  return h;
}

// Falls back to the recorded start when the target or its drawn component is gone, and for Value,
// which has no property to read.
TweenRecord::Value TweenSystem::read(const TweenRecord& r) const {
  GameObject* o = r.target.get();
  if (!o) return r.start;
  const Transform& t = o->transform();
  auto v3 = [](Vec3 v) { return TweenRecord::Value{v.x, v.y, v.z, 0}; };
  auto v1 = [](float v) { return TweenRecord::Value{v, 0, 0, 0}; };
  switch (r.property) {
    case TweenProperty::Position:
    case TweenProperty::Jump:
      return v3(t.position());
    case TweenProperty::LocalPosition:
      return v3(t.localPosition());
    case TweenProperty::PositionX:
      return v1(t.position().x);
    case TweenProperty::PositionY:
      return v1(t.position().y);
    case TweenProperty::PositionZ:
      return v1(t.position().z);
    case TweenProperty::LocalX:
      return v1(t.localPosition().x);
    case TweenProperty::LocalY:
      return v1(t.localPosition().y);
    case TweenProperty::Scale:
      return v3(t.localScale());
    case TweenProperty::Rotation:
      return v3(t.eulerAngles());
    case TweenProperty::LocalRotation:
      return v3(t.localEulerAngles());
    case TweenProperty::RotationZ:
      return v1(t.eulerAngles().z);
    case TweenProperty::Color:
      if (r.drawn) {
        Color c = r.tintable->tint();
        return {c.r, c.g, c.b, c.a};
      }
      break;
    case TweenProperty::Alpha:
      if (r.drawn) return v1(r.tintable->tint().a);
      break;
    case TweenProperty::Fill:
      if (r.drawn) return v1(r.fillable->fillAmount());
      break;
    case TweenProperty::Value:
      break;
  }
  return r.start;
}

// advance() calls this when the delay is over, unless it already ran at set-up; `started` prevents
// a second run. The start is read from the object as it stands, so a replacing tween carries on
// from where the replaced one left it.
void TweenSystem::begin(TweenRecord& r) {
  if (!r.fixedStart && r.property != TweenProperty::Value) r.start = read(r);
  r.started = true;
  if (unsigned mine = channels(r.property); mine && r.hasTarget) {
    GameObject* target = r.target.get();
    for (std::uint32_t i : order_) {
      TweenRecord& other = records_[i];
      // Tweens still waiting in their delay are spared; they take the part over when they start
      // themselves.
      if (&other == &r || !other.alive || !other.started) continue;
      // A starting PositionX (1) ends a running Position (1 + 2 + 4 = 7) but leaves PositionY (2)
      // alone. A starting Alpha ends a whole Color tween, whose red, green and blue then stay
      // where they had got to.
      if (other.target.get() == target && (channels(other.property) & mine)) kill(other);
    }
  }
  // Shows the start value before any time has passed, so the object already holds it during a
  // delay.
  if (r.fixedStart) apply(r, r.target.get(), evaluate(r.ease, 0), 0);
}

// ---------------------------------------------------------------- frames

void TweenSystem::onPhase(Phase phase) {
  if (phase != Phase::Tweens) return;
  const float dt = runtime().deltaTime();
  const float udt = runtime().unscaledDeltaTime();
  // Tweens made by callbacks of this phase wait for the next frame.
  const std::size_t n = order_.size();
  // Walked by index, because a callback may add to order_ and make it move its storage.
  for (std::size_t i = 0; i < n; ++i) advance(order_[i], dt, udt);
  // The predicate does the sweep itself: it is called once for each index, and the remaining order
  // is kept. It has to follow the walk. A slot freed earlier could be filled again by a callback
  // while its old index was still listed, and complete() would lose the record it is reading.
  std::erase_if(order_, [&](std::uint32_t index) {
    TweenRecord& r = records_[index];
    if (r.alive) return false;
    // Drop what the callbacks hold on to; the slot is reused later.
    r.onComplete = nullptr;
    r.onValue = nullptr;
    r.serial = 0;
    free_.push_back(index);
    return true;
  });
}

// Elapsed time includes the delay, so the part of a frame that runs past the delay already moves
// the tween. With delay 1, duration 2 and elapsed 4.5, cycles is 1.75: cycle 1, three quarters
// through. A ping-pong runs that cycle backwards and gets a linear progress of 0.25.
void TweenSystem::advance(std::uint32_t index, float dt, float unscaledDt) {
  TweenRecord& r = records_[index];
  if (!r.alive) return;
  // One look-up of the target a frame: apply() takes it from here.
  GameObject* target = r.hasTarget ? r.target.get() : nullptr;
  // A tween made without a target is not ended here; only one that had a target or drawn component
  // and lost it.
  if ((r.hasTarget && !target) || ((r.tintable || r.fillable) && !r.drawn)) {
    kill(r);  // its object is gone: it ends without a word
    return;
  }
  r.elapsed += r.unscaled ? unscaledDt : dt;
  if (r.elapsed < r.delay) return;
  if (!r.started) begin(r);
  const double cycles = (r.elapsed - r.delay) / r.duration;
  // A negative loopCount is never done, which is how a tween loops for ever.
  const bool done = r.loopCount >= 0 && cycles + kCycleSlack >= r.loopCount;
  double cycle = 0, local = 1;
  if (done) {
    // Lands on the exact end of the last cycle, however far the frame overshot it. A ping-pong of
    // 3 cycles ends in cycle 2, forwards, at the end value; one of 2 ends in cycle 1, backwards,
    // at the start value.
    cycle = r.loopCount - 1;
  } else {
    // cycles is never negative here, so dropping the fraction is its floor (and much
    // cheaper than std::floor on the baseline x86-64 instruction set).
    cycle =
        cycles < 1e15 ? static_cast<double>(static_cast<std::int64_t>(cycles)) : std::floor(cycles);
    local = cycles - cycle;
  }
  // Odd cycles of a ping-pong run backwards (cycle is a whole number here).
  const bool back = r.loop == Loop::PingPong && (static_cast<std::int64_t>(cycle) & 1) != 0;
  const float linear = static_cast<float>(back ? 1 - local : local);
  apply(r, target, evaluate(r.ease, linear), linear);
  // A value callback run by apply() may have stopped this tween or thrown; it then ends without
  // completion.
  if (done && r.alive) complete(index);
}

void TweenSystem::apply(TweenRecord& r, GameObject* o, float e, float linear) {
  const TweenRecord::Value& a = r.start;
  const TweenRecord::Value& b = r.end;
  TweenRecord::Value v{lerp(a.x, b.x, e), lerp(a.y, b.y, e), lerp(a.z, b.z, e), lerp(a.w, b.w, e)};
  if (r.property == TweenProperty::Value) {
    if (!r.onValue) return;
    // A std::exception from the callback ends this tween alone, and the walk goes on to the
    // others.
    try {
      r.onValue(v.x);
    } catch (const std::exception& ex) {
      platform::log::error("tween value callback failed: {}", ex.what());
      kill(r);
    }
    return;
  }
  if (!o) return;
  Transform& t = *r.transform;  // o's own: saves reading the object itself every frame
  switch (r.property) {
    case TweenProperty::Position:
      t.setPosition({v.x, v.y, v.z});
      break;
    case TweenProperty::Jump: {
      // One parabola per jump, on the linear progress so the easing shapes only the travel.
      float hop = linear * static_cast<float>(std::max(1, r.jumps));
      // f is the progress within one hop, and 4f(1 - f) rises from 0 to 1 at its middle and falls
      // back. With 2 jumps, progress 0.25 gives hop 0.5 and so the full jumpHeight; at progress 1
      // f is 0 and the object lands on the end height.
      float f = hop - std::floor(hop);
      t.setPosition({v.x, v.y + r.jumpHeight * 4 * f * (1 - f), v.z});
      break;
    }
    case TweenProperty::LocalPosition:
      t.setLocalPosition({v.x, v.y, v.z});
      break;
    case TweenProperty::PositionX:
    case TweenProperty::PositionY:
    case TweenProperty::PositionZ: {
      // A root's world position is its local one: no need to work out its world transform
      // just to change one axis.
      Vec3 p = t.parent() ? t.position() : t.localPosition();
      float& axis = r.property == TweenProperty::PositionX
                        ? p.x
                        : (r.property == TweenProperty::PositionY ? p.y : p.z);
      axis = v.x;
      t.setPosition(p);
      break;
    }
    case TweenProperty::LocalX:
    case TweenProperty::LocalY: {
      Vec3 p = t.localPosition();
      float& axis = r.property == TweenProperty::LocalX ? p.x : p.y;
      axis = v.x;
      t.setLocalPosition(p);
      break;
    }
    case TweenProperty::Scale:
      t.setLocalScale({v.x, v.y, v.z});
      break;
    case TweenProperty::Rotation:
      t.setEulerAngles({v.x, v.y, v.z});
      break;
    case TweenProperty::LocalRotation:
      t.setLocalEulerAngles({v.x, v.y, v.z});
      break;
    case TweenProperty::RotationZ: {
      // x and y come from the current rotation, as the record holds only the z angle.
      Vec3 euler = t.eulerAngles();
      euler.z = v.x;
      t.setEulerAngles(euler);
      break;
    }
    case TweenProperty::Color:
      if (r.drawn) r.tintable->setTint({v.x, v.y, v.z, v.w});
      break;
    case TweenProperty::Alpha:
      if (r.drawn) {
        // The colour is read afresh each time, so changes made to red, green and blue during a
        // fade are kept.
        Color c = r.tintable->tint();
        c.a = v.x;
        r.tintable->setTint(c);
      }
      break;
    case TweenProperty::Fill:
      if (r.drawn) r.fillable->setFillAmount(v.x);
      break;
    case TweenProperty::Value:
      break;
  }
}

void TweenSystem::complete(std::uint32_t index) {
  // Records live in a deque and slots are reused only after this phase, so `r` holds while
  // the callbacks below make new tweens.
  TweenRecord& r = records_[index];
  // Ended before the callbacks run, so isTweening() no longer counts it and a callback that starts
  // a tween on the same object finds this one out of the way.
  kill(r);
  if (!r.message.empty())
    if (GameObject* target = r.messageTarget.get()) target->sendMessage(r.message);
  if (r.onComplete) {
    // A std::exception is logged here so that the scene call below is still sent.
    try {
      r.onComplete();
    } catch (const std::exception& ex) {
      platform::log::error("tween completion failed: {}", ex.what());
    }
  }
  if (r.hasCall) r.call.send();
}

// ---------------------------------------------------------------- stopping and finding

void TweenSystem::stopAll(const GameObject& target) {
  // Value tweens that have this object as owner stop too. kill() leaves order_ as it is, so this
  // may run from a tween callback.
  for (std::uint32_t i : order_) {
    TweenRecord& r = records_[i];
    if (r.alive && r.hasTarget && r.target.get() == &target) kill(r);
  }
}

// Tweens still in their delay are stopped and counted as well.
int TweenSystem::stopById(std::string_view id) {
  int stopped = 0;
  for (std::uint32_t i : order_) {
    TweenRecord& r = records_[i];
    if (r.alive && r.id == id) {
      kill(r);
      ++stopped;
    }
  }
  return stopped;
}

// True during a tween's delay too, before it has changed anything.
bool TweenSystem::isTweening(const GameObject& target) const {
  return std::any_of(order_.begin(), order_.end(), [&](std::uint32_t i) {
    const TweenRecord& r = records_[i];
    return r.alive && r.hasTarget && r.target.get() == &target;
  });
}

std::size_t TweenSystem::runningCount() const {
  return static_cast<std::size_t>(std::count_if(order_.begin(), order_.end(), [&](std::uint32_t i) {
    const TweenRecord& r = records_[i];
    // A tween whose object was destroyed stays alive until its next advance, but is left out of
    // the count at once.
    return r.alive && (!r.hasTarget || r.target);
  }));
}

void TweenSystem::add(TweenAnimation& a) {
  // A second entry would make playById() play the animation twice.
  if (std::find(animations_.begin(), animations_.end(), &a) == animations_.end())
    animations_.push_back(&a);
}

// The list holds plain pointers, so an animation must be taken out before it is destroyed.
// Removing one that is not listed does nothing.
void TweenSystem::remove(TweenAnimation& a) {
  std::erase(animations_, &a);
}

int TweenSystem::playById(std::string_view id) {
  int played = 0;
  // Play may enable or disable animations (through completion calls made later, not here),
  // so the list is walked by index.
  for (std::size_t i = 0; i < animations_.size(); ++i) {
    TweenAnimation* a = animations_[i];
    if (a->id != id) continue;
    a->Play();
    ++played;
  }
  return played;
}

}  // namespace engine
