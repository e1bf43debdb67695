// Particle systems on tiny scenes: how many particles bursts, rates and the pool allow, how
// long they live, which way gravity pulls, that game code can move live particles, and that a
// seed makes the spray repeatable.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/particles/ParticleSystem.h"
#include "support/Pointer.h"

using engine::ParticleSystem;
using engine::Vec3;
using nlohmann::json;

namespace {

// Pulls every live particle halfway to a point each frame, as the game's attractors do, and
// remembers where it put them.
class FxHalfwayAttractor : public engine::Behaviour {
 public:
  Vec3 goal{3, 0, 0};
  // Filled afresh each frame in the order of particles(), so index i here matches live particle i
  // until the pool changes.
  std::vector<Vec3> written;

 protected:
  void Update() override {
    auto* ps = gameObject().getComponent<ParticleSystem>();
    written.clear();
    // The loop takes references into the system's live particles, so these writes change the
    // simulation itself. Positions and the goal are in simulation space.
    for (engine::Particle& p : ps->particles()) {
      p.position = Vec3::lerp(p.position, goal, 0.5f);
      // With no speed left, and no gravity in the scene, the system's own step cannot move the
      // particle away from where it was put.
      p.velocity = {};
      written.push_back(p.position);
    }
  }
};
SALON_COMPONENT(FxHalfwayAttractor);

engine::Runtime::Options fxOptions() {
  engine::Runtime::Options o;
  o.assetsDir = test_support::fixtures() / "assets_fx";
  return o;
}

// A scene of one emitter (under a parent, so that the parent can turn it), with `fields`
// over quiet defaults: particles that stay put and live long.
json emitterScene(const json& fields, const json& parentTransform = json::object(),
                  json extra = json::array()) {
  // Zero speed and a five second life keep particles in place and alive, so a count or a position
  // changes only through the fields a case sets.
  json ps = {{"type", "ParticleSystem"}, {"startSpeed", 0},
             {"startLifetime", 5},       {"duration", 5},
             {"maxParticles", 100},      {"sprite", "art/spark.svg"}};
  // Overriding goes key by key and replaces the whole value: a case that gives "shape" or "bursts"
  // supplies all of it.
  ps.update(fields);
  json components = json::array({ps});
  // Extra components are added after the particle system, on the same object, so they can find it
  // with getComponent.
  for (auto& c : extra) components.push_back(c);
  return {{"objects", json::array({{{"name", "Holder"},
                                    {"transform", parentTransform},
                                    {"children", json::array({{{"name", "Sparkles"},
                                                               {"components", components}}})}}})}};
}

// The path must exist, for neither lookup is checked. The reference is good only while this scene
// stays loaded in the runtime.
ParticleSystem& sparkles(engine::Runtime& rt) {
  return *rt.findByPath("Holder/Sparkles")->getComponent<ParticleSystem>();
}

void runSeconds(engine::Runtime& rt, float seconds) {
  test_support::play(rt, seconds);
}

TEST(Particles, BurstsRateAndPoolDecideHowManyLive) {
  struct Case {
    const char* story;
    json fields;
    float seconds;
    int expected;
  };
  // Times sit off the boundaries so that rounding of frame times cannot change a count: a rate of
  // 10 for 1.05 s gives 10. Looping passes of 0.5 s begin at 0, 0.5 and 1.0, so 1.1 s holds three
  // bursts of 5. A rate of 20 that ends with a 0.5 s duration leaves 10, still alive at 2 s
  // because they live for 5.
  const Case cases[] = {
      {"a burst at the start", {{"bursts", {{{"time", 0}, {"count", 10}}}}}, 0.1f, 10},
      {"a later burst has not come yet", {{"bursts", {{{"time", 0.5}, {"count", 6}}}}}, 0.4f, 0},
      {"a later burst comes on time", {{"bursts", {{{"time", 0.5}, {"count", 6}}}}}, 0.6f, 6},
      {"the pool caps a burst",
       {{"bursts", {{{"time", 0}, {"count", 30}}}}, {"maxParticles", 20}},
       0.1f,
       20},
      {"the pool caps bursts and rate together",
       {{"bursts", {{{"time", 0}, {"count", 8}}}}, {"rateOverTime", 60}, {"maxParticles", 12}},
       1.f,
       12},
      {"a steady rate", {{"rateOverTime", 10}}, 1.05f, 10},
      {"a looping burst comes every pass",
       {{"duration", 0.5}, {"looping", true}, {"bursts", {{{"time", 0}, {"count", 5}}}}},
       1.1f,
       15},
      {"a one-pass burst comes once",
       {{"duration", 0.5}, {"bursts", {{{"time", 0}, {"count", 5}}}}},
       1.1f,
       5},
      {"the rate stops with the duration", {{"duration", 0.5}, {"rateOverTime", 20}}, 2.f, 10},
      {"no playOnAwake, no particles",
       {{"playOnAwake", false}, {"bursts", {{{"time", 0}, {"count", 5}}}}},
       1.f,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    // A new runtime for each case keeps particles and elapsed time from carrying over.
    engine::Runtime rt(fxOptions());
    rt.loadSceneDocument(emitterScene(c.fields), "particles");
    runSeconds(rt, c.seconds);
    EXPECT_EQ(sparkles(rt).particleCount(), c.expected);
  }
}

TEST(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
  engine::Runtime rt(fxOptions());
  rt.loadSceneDocument(
      emitterScene({{"duration", 0.1}, {"startLifetime", 1}, {"bursts", {{{"count", 8}}}}}),
      "particles");
  ParticleSystem& ps = sparkles(rt);

  runSeconds(rt, 0.9f);
  EXPECT_EQ(ps.particleCount(), 8);
  EXPECT_TRUE(ps.isPlaying()) << "a finished pass still plays while its particles live";
  // The burst appears during the first frame and is not aged in it, so its age is one frame behind
  // the time played.
  EXPECT_NEAR(ps.particles()[0].age, 0.9f - 1 / 60.f, 1e-3f);

  // This brings the total to 1.2 s, past the one second lifetime, and with no particle left the
  // system stops playing by itself.
  runSeconds(rt, 0.3f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());

  // A stopped system still runs the particles that are emitted by hand, and ends them too.
  ps.emit(3);
  // Particles emitted by hand exist at once, without waiting for a tick.
  EXPECT_EQ(ps.particleCount(), 3);
  runSeconds(rt, 0.5f);
  EXPECT_EQ(ps.particleCount(), 3);
  // The hand-emitted particles are now 1.1 s old in all, so they have outlived the same one second
  // lifetime.
  runSeconds(rt, 0.6f);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(Particles, StopPauseAndPlay) {
  engine::Runtime rt(fxOptions());
  rt.loadSceneDocument(emitterScene({{"looping", true}, {"rateOverTime", 30}}), "particles");
  ParticleSystem& ps = sparkles(rt);
  runSeconds(rt, 0.5f);
  const int before = ps.particleCount();
  // About 15 are expected from 30 a second for half a second. The loose bound only makes sure that
  // there is something to pause.
  ASSERT_GT(before, 10);

  ps.pause();
  const float age = ps.particles()[0].age;
  runSeconds(rt, 0.5f);
  EXPECT_EQ(ps.particleCount(), before) << "a paused system neither emits nor ages";
  // Exact equality is meant: a paused system must not touch the age at all.
  EXPECT_EQ(ps.particles()[0].age, age);

  ps.play();  // resumes
  runSeconds(rt, 0.5f);
  EXPECT_GT(ps.particleCount(), before);

  ps.stop();
  const int stopped = ps.particleCount();
  runSeconds(rt, 0.5f);
  // After an explicit stop the system counts as not playing although particles are still alive,
  // unlike a pass that ran out by itself, which plays on until its last particle dies.
  EXPECT_FALSE(ps.isPlaying());
  // The count can hold exactly because no particle reaches its five second lifetime within this
  // test.
  EXPECT_EQ(ps.particleCount(), stopped) << "stop ends emission; live particles go on";

  // With true, the live particles are removed too, and at once.
  ps.stop(true);
  EXPECT_EQ(ps.particleCount(), 0);

  // Switching the parent is enough to restart the system, and it does so even though the system
  // had been stopped by hand.
  rt.findByPath("Holder")->setActive(false);
  rt.findByPath("Holder")->setActive(true);
  runSeconds(rt, 0.5f);
  EXPECT_TRUE(ps.isPlaying()) << "playOnAwake plays again on activation";
  EXPECT_GT(ps.particleCount(), 10);
}

TEST(Particles, SceneCallsPlayAndStopASystemByName) {
  engine::Runtime rt(fxOptions());
  rt.loadSceneDocument(
      emitterScene({{"looping", true}, {"rateOverTime", 30}, {"playOnAwake", false}}), "particles");
  ParticleSystem& ps = sparkles(rt);
  // This is the Sparkles object, which carries the system itself, and not the Holder above it.
  engine::GameObject& holder = *rt.findByPath("Holder/Sparkles");
  runSeconds(rt, 0.3f);
  EXPECT_EQ(ps.particleCount(), 0);

  holder.sendMessage("Play", {}, true);
  runSeconds(rt, 0.5f);
  EXPECT_TRUE(ps.isPlaying());
  const int live = ps.particleCount();
  EXPECT_GT(live, 10);

  holder.sendMessage("Stop", {}, true);
  runSeconds(rt, 0.3f);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), live) << "a stop by name lets the live drops fall on";
}

TEST(Particles, GravityPullsDownInTheWorldWhateverTheEmitterTurnsTo) {
  struct Case {
    const char* space;
    json parent;
  };
  // Turned, scaled and moved parents are the telling cases: a pull applied in local axes would go
  // up at 180 degrees, sideways at 90, and twice as far at scale 2.
  const Case cases[] = {
      {"local", json::object()},
      {"local", {{"rotation", 180}}},
      {"local", {{"rotation", 90}, {"scale", 2}, {"position", {1, 2, 0}}}},
      {"world", {{"rotation", 180}, {"position", {-1, 0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.space) + " " + c.parent.dump());
    engine::Runtime rt(fxOptions());
    rt.loadSceneDocument(
        emitterScene({{"simulationSpace", c.space}, {"gravity", 2}, {"bursts", {{{"count", 4}}}}},
                     c.parent),
        "particles");
    ParticleSystem& ps = sparkles(rt);
    // With zero start speed, every particle begins at the emitter, so the fall is measured from
    // here.
    const Vec3 origin = ps.transform().position();
    runSeconds(rt, 0.5f);
    ASSERT_EQ(ps.particleCount(), 4);
    const engine::Affine2 toWorld = ps.simulationToWorld();
    // The burst comes in the first frame; the next 29 each add g dt to the speed, then move.
    const float dt = 1 / 60.f, steps = 29, g = 2;
    for (const engine::Particle& p : ps.particles()) {
      engine::Vec2 at = toWorld.apply(p.position.xy());
      // A velocity is turned and scaled but not shifted, so it goes through applyVector, while the
      // position needs the full transform.
      engine::Vec2 v = toWorld.applyVector(p.velocity.xy());
      EXPECT_NEAR(at.x, origin.x, 1e-4f);
      // The speed grows before each move, so the fall is g dt² times 1 + 2 + ... + 29 = 435, or 2
      // * 435 / 3600, about 0.242 units.
      EXPECT_NEAR(at.y, origin.y - g * dt * dt * steps * (steps + 1) / 2, 1e-4f);
      EXPECT_NEAR(v.x, 0, 1e-4f);
      EXPECT_NEAR(v.y, -g * dt * steps, 1e-4f);
    }
  }
}

TEST(Particles, WorldSpaceParticlesStayBehindAMovingEmitter) {
  struct Case {
    const char* space;
    float expectedWorldX;
  };
  // The burst happens at x = 0 and the emitter then moves to 4. Local particles are carried along
  // to 4, while world particles stay at 0.
  const Case cases[] = {{"local", 4.f}, {"world", 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.space);
    engine::Runtime rt(fxOptions());
    rt.loadSceneDocument(emitterScene({{"simulationSpace", c.space}, {"bursts", {{{"count", 2}}}}}),
                         "particles");
    ParticleSystem& ps = sparkles(rt);
    // The burst has to come before the parent moves, or both kinds would start at the new place.
    rt.tick(1 / 60.f);
    rt.findByPath("Holder")->transform().setPosition({4, 0, 0});
    rt.tick(1 / 60.f);
    for (const engine::Particle& p : ps.particles())
      EXPECT_NEAR(ps.simulationToWorld().apply(p.position.xy()).x, c.expectedWorldX, 1e-4f);
  }
}

TEST(Particles, ParticlesMovedByGameCodeStayWhereTheyWerePut) {
  engine::Runtime rt(fxOptions());
  rt.loadSceneDocument(
      emitterScene({{"startSpeed", 2},
                    {"shape", {{"radius", 0.5}, {"angle", 360}}},
                    {"bursts", {{{"count", 6}}}}},
                   json::object(), json::array({{{"type", "FxHalfwayAttractor"}}})),
      "particles");
  ParticleSystem& ps = sparkles(rt);
  auto& attractor = *rt.findByPath("Holder/Sparkles")->getComponent<FxHalfwayAttractor>();
  rt.tick(1 / 60.f);  // the burst
  ASSERT_EQ(ps.particleCount(), 6);

  rt.tick(1 / 60.f);
  ASSERT_EQ(attractor.written.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    // Exact comparison works because the system adds a zero velocity to what the attractor wrote.
    EXPECT_EQ(ps.particles()[i].position, attractor.written[i]);
    EXPECT_EQ(ps.particles()[i].velocity, Vec3{});
  }

  // Twelve halvings divide the distance by 4096, which takes anything under 4 units to below
  // 0.001, well inside the bound.
  rt.runFrames(12);
  for (const engine::Particle& p : ps.particles())
    EXPECT_LT(Vec3::distance(p.position, attractor.goal), 0.01f);
}

TEST(Particles, ASeedMakesTheSprayRepeatable) {
  auto spray = [](const json& fields) {
    engine::Runtime rt(fxOptions());
    json all = {{"startSpeed", {1, 3}},
                {"startSize", {0.1, 0.4}},
                {"shape", {{"radius", 1}, {"angle", 360}}},
                {"bursts", {{{"count", 5}}}}};
    all.update(fields);
    rt.loadSceneDocument(emitterScene(all), "particles");
    rt.tick(1 / 60.f);
    auto live = sparkles(rt).particles();
    // The particles are copied out because the runtime that owns them ends with this lambda.
    return std::vector<engine::Particle>(live.begin(), live.end());
  };
  // Floats are compared exactly, since a repeated seed must give the same numbers and not merely
  // close ones. The sizes are checked first so that b is never read past its end.
  auto same = [](const std::vector<engine::Particle>& a, const std::vector<engine::Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!(a[i].position == b[i].position && a[i].velocity == b[i].velocity &&
            a[i].size == b[i].size))
        return false;
    return true;
  };
  const auto seven = spray({{"seed", 7}});
  ASSERT_EQ(seven.size(), 5u);
  EXPECT_TRUE(same(seven, spray({{"seed", 7}})));
  EXPECT_FALSE(same(seven, spray({{"seed", 8}})));
  // Both runs put the emitter at the same path, so they get the same seed without naming one.
  EXPECT_TRUE(same(spray(json::object()), spray(json::object())))
      << "no seed: one made from the object's path";
  for (const auto& p : seven) {
    EXPECT_GE(p.size, 0.1f);
    EXPECT_LE(p.size, 0.4f);
    // A particle starts at most 1 unit out and may fly for one frame at up to 3 units a second,
    // which gives 1 + 0.05 plus a little for rounding.
    EXPECT_LE(p.position.xy().length(), 1.f + 3.f / 60.f + 1e-4f);
  }
}

}  // namespace
