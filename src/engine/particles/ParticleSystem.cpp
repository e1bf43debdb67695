// Particle emission and simulation over a fixed pool.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/particles/ParticleSystemUpdater.h"

namespace engine {

SALON_COMPONENT(ParticleSystem);

namespace {
// A looping system shorter than this would wrap many times a frame for nothing.
constexpr float kMinLoopDuration = 0.01f;
// A frame longer than this many passes (a hitch) emits the bursts of these passes only.
constexpr int kMaxPassesPerFrame = 8;
constexpr float kRateSlack = 1e-3f;

Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void ParticleSystem::Burst::fields(Fields& f) {
  f("time", time);
  f("count", count);
}

void ParticleSystem::ColorOverLifetime::fields(Fields& f) {
  f("start", start);
  f("end", end);
}

void ParticleSystem::Shape::fields(Fields& f) {
  f("radius", radius);
  f("angle", angle);
}

void FieldCodec<ParticleSystem::Range>::read(const nlohmann::json& j, ParticleSystem::Range& v,
                                             LoadContext& ctx, const std::string& path) {
  if (j.is_number()) {
    v.min = v.max = j.get<float>();
    return;
  }
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    v = {j[0].get<float>(), j[1].get<float>()};
    return;
  }
  if (j.is_object() && j.size() == 2 && j.contains("min") && j.contains("max") &&
      j["min"].is_number() && j["max"].is_number()) {
    v = {j["min"].get<float>(), j["max"].get<float>()};
    return;
  }
  ctx.error(path,
            "expected a number, [min, max] or {\"min\": a, \"max\": b}, got " + detail::shown(j));
}

void ParticleSystem::methods(Methods& m) {
  m("Play", &ParticleSystem::play);
  m("Stop", &ParticleSystem::stopEmitting);
}

void ParticleSystem::fields(Fields& f) {
  f("duration", duration);
  f("looping", looping);
  f("playOnAwake", playOnAwake);
  f("startLifetime", startLifetime);
  f("startSpeed", startSpeed);
  f("startSize", startSize);
  f("startRotation", startRotation);
  f("startColor", startColor);
  f("colorOverLifetime", colorOverLifetime);
  f("gravity", gravity);
  f("rateOverTime", rateOverTime);
  f("bursts", bursts);
  f("maxParticles", maxParticles);
  f("shape", shape);
  f("simulationSpace", simulationSpace);
  f("seed", seed);
  f("sprite", sprite);
  f("tint", tint);
  f("sortingLayer", sortingLayer);
  f("sortingOrder", sortingOrder);
  // The pool is made whole when the object wakes: a bound here keeps a scene from asking
  // for gigabytes of particles.
  if (maxParticles < 0 || maxParticles > kMaxParticles)
    f.error("maxParticles", "must be from 0 to " + std::to_string(kMaxParticles));
}

void ParticleSystem::Awake() {
  ensurePool();
  // Without a seed, the path and the place among siblings tell copies of one template
  // apart, so that a row of clones does not spray in step.
  random_.reseed(seed != 0 ? static_cast<std::uint32_t>(seed)
                           : ParticleRandom::seedFrom(gameObject().path() + "#" +
                                                      std::to_string(transform().siblingIndex())));
}

void ParticleSystem::OnEnable() {
  if (auto* updater = gameObject().runtime().system<ParticleSystemUpdater>()) updater->join(*this);
  if (playOnAwake) play();
}

void ParticleSystem::OnDisable() {
  if (updater_) updater_->leave(*this);
  stop(true);
}

void ParticleSystem::play() {
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  rateCarry_ = 0;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  paused_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::pause() {
  if (playing_) paused_ = true;
}

bool ParticleSystem::isEmitting() const {
  return playing_ && !paused_ && (looping || time_ < duration);
}

void ParticleSystem::emit(int count) {
  ensurePool();
  spawn(count);
}

Affine2 ParticleSystem::simulationToWorld() const {
  return simulationSpace == SimulationSpace::World ? Affine2{} : transform().localToWorld();
}

void ParticleSystem::ensurePool() {
  // Only a changed maxParticles reallocates; a running system keeps its pool.
  auto size = static_cast<std::size_t>(std::clamp(maxParticles, 0, kMaxParticles));
  if (pool_.size() != size) {
    pool_.resize(size);
    count_ = std::min(count_, size);
  }
}

Color ParticleSystem::colorAt(float age, float lifetime) const {
  float t = lifetime > 0 ? clamp01(age / lifetime) : 1.f;
  return multiply(startColor, Color::lerp(colorOverLifetime.start, colorOverLifetime.end, t));
}

void ParticleSystem::simulate(float dt) {
  if (paused_) return;
  ensurePool();

  // Gravity pulls down in the world whatever the space, so a rotated or scaled emitter
  // simulating in local space gets the world's down expressed in its own axes.
  Vec2 g{0, -gravity};
  if (simulationSpace == SimulationSpace::Local && gravity != 0)
    g = transform().worldToLocal().applyVector(g);
  const Vec3 dv = Vec3{g.x, g.y, 0} * dt;

  for (std::size_t i = 0; i < count_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = pool_[--count_];  // order does not matter; the renderer sorts by the system
      continue;
    }
    p.velocity += dv;
    p.position += p.velocity * dt;
    p.color = colorAt(p.age, p.lifetime);
    ++i;
  }

  if (!playing_) return;
  if (looping) {
    const float length = std::max(duration, kMinLoopDuration);
    float from = time_, to = time_ + dt;
    for (int pass = 0; to >= length && pass < kMaxPassesPerFrame; ++pass) {
      emitBurstsBetween(from, length);
      to -= length;
      from = 0;
    }
    to = std::fmod(to, length);
    emitBurstsBetween(from, to);
    time_ = to;
    rateCarry_ += rateOverTime * dt;
  } else if (time_ < duration) {
    float from = time_, to = std::min(time_ + dt, duration);
    emitBurstsBetween(from, to);
    rateCarry_ += rateOverTime * (to - from);
    time_ = to;
  }
  // The slack absorbs float drift in the running sum, so 20 per second over half a second
  // makes 10, not 9.
  if (rateCarry_ + kRateSlack >= 1) {
    float whole = std::floor(rateCarry_ + kRateSlack);
    rateCarry_ -= whole;
    spawn(static_cast<int>(whole));
  }
  if (!looping && time_ >= duration && count_ == 0) playing_ = false;
}

void ParticleSystem::emitBurstsBetween(float from, float to) {
  for (const Burst& b : bursts)
    if (b.time >= from && b.time < to) spawn(b.count);
}

void ParticleSystem::spawn(int count) {
  std::size_t room = pool_.size() - count_;
  std::size_t n = std::min(room, static_cast<std::size_t>(std::max(0, count)));
  if (n == 0) return;

  const bool world = simulationSpace == SimulationSpace::World;
  Affine2 toWorld;
  float z = 0, worldAngle = 0;
  if (world) {
    toWorld = transform().localToWorld();
    z = transform().position().z;
    worldAngle = transform().eulerAngles().z;
  }
  const float halfSpread = shape.angle * 0.5f;

  for (std::size_t k = 0; k < n; ++k) {
    Particle& p = pool_[count_++];
    p.lifetime = random_.range(startLifetime.min, startLifetime.max);
    float speed = random_.range(startSpeed.min, startSpeed.max);
    p.size = random_.range(startSize.min, startSize.max);
    p.rotation = random_.range(startRotation.min, startRotation.max) + worldAngle;
    float heading = (90.f + random_.range(-halfSpread, halfSpread)) * kDeg2Rad;
    // sqrt spreads the starting points evenly over the disc rather than bunching at the centre.
    float r = shape.radius * std::sqrt(random_.value());
    float around = random_.value() * 2.f * kPi;
    Vec2 at{r * std::cos(around), r * std::sin(around)};
    Vec2 dir{std::cos(heading), std::sin(heading)};
    if (world) {
      at = toWorld.apply(at);
      Vec2 d = toWorld.applyVector(dir);
      float len = d.length();
      dir = len > 0 ? d / len : dir;
    }
    p.position = {at.x, at.y, z};
    p.velocity = Vec3{dir.x, dir.y, 0} * speed;
    p.age = 0;
    p.color = colorAt(0, p.lifetime);
  }
}

}  // namespace engine
