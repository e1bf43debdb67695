// A small CPU particle system: bursts and a steady rate, random start lifetime, speed, size
// and rotation, colour over lifetime, gravity, a circle shape with a spread of directions,
// local or world simulation space. Particles live in a fixed pool of maxParticles, so a
// running system never allocates; ParticleSystemUpdater advances every enabled system once a
// frame in the late-update phase with game time.
//
// Scene fields (ranges take a number, [min, max] or {"min": a, "max": b}):
//   {"type": "ParticleSystem", "duration": 1, "looping": false, "playOnAwake": true,
//    "startLifetime": [0.5, 1], "startSpeed": [1, 2], "startSize": 0.2, "startRotation": 0,
//    "startColor": "#FFEB3B", "colorOverLifetime": {"start": "#FFFFFF", "end": "#FFFFFF00"},
//    "gravity": 2, "rateOverTime": 0, "bursts": [{"time": 0, "count": 12}],
//    "maxParticles": 100, "shape": {"radius": 0.1, "angle": 360},
//    "simulationSpace": "local", "seed": 0, "sprite": "art/sparkle.svg", "tint": "#FFFFFF",
//    "sortingLayer": 0, "sortingOrder": 5}
// `sprite` and `tint` are the drawing material (ParticleMaterial.h): setMaterial() swaps both
// at run time, and the tint recolours the live particles too.
//
// Playing follows engines of this kind: play() starts a stopped system and resumes a paused
// one (a playing system goes on as it is); stop() ends emission and lets live particles run
// out, stop(true) also removes them; a system that is not playing still moves the particles
// that emit(n) made. Deactivating the object removes its particles; playOnAwake starts it
// again on the next activation.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Sorting.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleMaterial.h"
#include "engine/particles/ParticleRandom.h"

namespace engine {

class ParticleSystemUpdater;

class ParticleSystem : public Component, public Sortable {
 public:
  struct Range {
    float min = 0, max = 0;
  };
  struct Burst {
    float time = 0;  // seconds into the duration
    int count = 0;
    void fields(Fields& f);
  };
  // Colour multiplied over each particle's life: start at birth, end at death.
  struct ColorOverLifetime {
    Color start = Color::white();
    Color end = Color::white();
    void fields(Fields& f);
  };
  // Particles start inside a circle of `radius` and fly within `angle` degrees around the
  // system's local up (+y); 360 sends them every way.
  struct Shape {
    float radius = 0;
    float angle = 360;
    void fields(Fields& f);
  };
  enum class SimulationSpace { Local, World };

  // ---- scene fields ----
  float duration = 1;
  bool looping = false;
  bool playOnAwake = true;
  Range startLifetime{1, 1};
  Range startSpeed{1, 1};
  Range startSize{0.2f, 0.2f};
  Range startRotation{0, 0};
  Color startColor = Color::white();
  ColorOverLifetime colorOverLifetime;
  float gravity = 0;  // world units per second squared, down
  float rateOverTime = 0;
  std::vector<Burst> bursts;
  int maxParticles = 100;
  // The largest pool a scene may ask for (a celebration uses a few hundred at most).
  static constexpr int kMaxParticles = 10000;
  Shape shape;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int seed = 0;  // 0: a stable seed made from the object's path and sibling index
  SpriteAsset sprite;
  // Multiplies every particle when it is drawn (unlike startColor, which only new ones take).
  Color tint = Color::white();
  int sortingLayer = 0;
  int sortingOrder = 0;

  void fields(Fields& f) override;
  // "Play" and "Stop" by name, so a tween's completion or an animation event can run a system.
  void methods(Methods& m) override;
  SortKey sortKey() const override { return {sortingLayer, sortingOrder}; }

  // The drawing material: the picture and tint, as one value.
  ParticleMaterial material() const { return {sprite, tint}; }
  void setMaterial(const ParticleMaterial& m) {
    sprite = m.sprite;
    tint = m.tint;
  }

  // ---- control ----
  void play();
  void stop(bool clearParticles = false);
  // stop() with the live particles left to run out, for calls by name.
  void stopEmitting() { stop(false); }
  void pause();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  // Playing and still inside its duration (or looping).
  bool isEmitting() const;
  // Emits `count` particles at once (as many as the pool has room for).
  void emit(int count);
  void clear() { count_ = 0; }
  void setSeed(std::uint32_t value) { random_.reseed(value); }
  // Seconds into the current pass of the duration.
  float playbackTime() const { return time_; }

  // ---- live particles ----
  int particleCount() const { return static_cast<int>(count_); }
  std::span<Particle> particles() { return {pool_.data(), count_}; }
  std::span<const Particle> particles() const { return {pool_.data(), count_}; }
  // Maps particle positions to the world: the system's transform in local space, the
  // identity in world space. The renderer draws each particle at this times its position.
  Affine2 simulationToWorld() const;

  // Advances the system by `dt` seconds; called by ParticleSystemUpdater.
  void simulate(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleSystemUpdater;
  void ensurePool();
  void emitBurstsBetween(float from, float to);
  void spawn(int count);
  Color colorAt(float age, float lifetime) const;

  std::vector<Particle> pool_;
  std::size_t count_ = 0;
  ParticleRandom random_;
  float time_ = 0;
  float rateCarry_ = 0;  // fractional particles owed by the rate, carried to the next frame
  bool playing_ = false;
  bool paused_ = false;
  ParticleSystemUpdater* updater_ = nullptr;
  std::size_t updaterIndex_ = 0;
};

template <>
struct EnumNames<ParticleSystem::SimulationSpace> {
  static constexpr std::pair<const char*, ParticleSystem::SimulationSpace> values[] = {
      {"local", ParticleSystem::SimulationSpace::Local},
      {"world", ParticleSystem::SimulationSpace::World}};
};

template <>
struct FieldCodec<ParticleSystem::Range> : NoRemap<ParticleSystem::Range> {
  static void read(const nlohmann::json& j, ParticleSystem::Range& v, LoadContext& ctx,
                   const std::string& path);
};

}  // namespace engine
