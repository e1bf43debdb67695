// Props and effects: the spin-by-finger prop (laps, lock, clamp, the line the finger must stay
// above), the constant spin, the blinking eyes and the particle attractors.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "levelkit/BlinkEffect1.h"
#include "levelkit/RotationManager.h"
#include "levelkit/ScaleTweenHelper.h"
#include "levelkit/ShopItemEffect.h"
#include "levelkit/jellyeffect.h"
#include "levelkit/particleAttractorLinear.h"
#include "levelkit/particleAttractorMove.h"
#include "levelkit/particleAttractorSelf.h"
#include "levelkit/particleAttractorSpherical.h"
#include "levelkit/rotation.h"
#include "support/Pointer.h"

using engine::Vec2;
using engine::Vec3;
using namespace test_support;

namespace {

// The circle spans y from -1 to 3, so a circling finger stays above the line that holds the prop
// still, which the coasting test places between y -2.4 and -1.9. Moving the hub down or widening
// the radius could take the finger across it.
constexpr Vec2 kHub{0, 1};
constexpr float kRadius = 2;

// Angles run counter-clockwise from the +x axis: 90 gives the top of the circle, (0, 3), and a
// falling angle is a clockwise move.
Vec2 onCircle(float degrees) {
  float r = degrees * engine::kDeg2Rad;
  return {kHub.x + kRadius * std::cos(r), kHub.y + kRadius * std::sin(r)};
}

struct SpinScene {
  engine::Runtime rt{gameOptions()};
  engine::GameObject& wheel = rt.createObject("Wheel");
  RotationManager* spinner = nullptr;
  float fingerAngle = 90;

  // The closing tick lets the spinner start with its settings in place before a test presses the
  // finger.
  explicit SpinScene(int laps = 3, float limit = 20, float reduce = 1) {
    wheel.transform().setPosition({kHub.x, kHub.y, 0});
    auto& m = rt.createObject("Spinner").addComponent<RotationManager>();
    m.object_to_be_rotated = &wheel;
    m.glPlIntLapsBeforeStopping = laps;
    m.glPlFltDeltaLimit = limit;
    m.glPlFltDeltaReduce = reduce;
    spinner = &m;
    rt.tick(kFrame);
  }
  // Relies on the z angle not being wrapped at 360: two clockwise laps read as 720 here, and the
  // tests compare such totals directly.
  float turned() const { return -wheel.transform().localEulerAngles().z; }  // clockwise
  void pressFinger() { fingerDown(rt, onCircle(fingerAngle)); }
  // Moves the held finger round the hub, `step` degrees a frame (negative: clockwise).
  void circle(float degrees, float step) {
    // The sign of `step` alone sets the direction; `degrees` counts by its size. The small
    // tolerance keeps rounding in the summed steps from adding an extra frame. A distance that is
    // no multiple of the step is overshot, and a step of 0 would never end.
    for (float done = 0; std::abs(done) < std::abs(degrees) - 1e-3f; done += step) {
      fingerAngle += step;
      fingerTo(rt, onCircle(fingerAngle));
    }
  }
};

TEST(RotationManager, ThreeClockwiseLapsLockThePropFor22SecondsThenItIsFreeForGood) {
  SpinScene s(3);
  EXPECT_EQ(RotationManager::Instance.get().get(), s.spinner);
  s.pressFinger();
  // 72 frames of 10 degrees, each below the limit of 20, so the clamp takes nothing away and the
  // prop can match the finger exactly.
  s.circle(720, -10);
  EXPECT_NEAR(s.turned(), 720, 0.05f) << "the prop follows the finger";
  EXPECT_TRUE(s.spinner->glPlBoolCanRotate);
  // Laps are counted from the turn of the frame before: the second one is not in yet.
  EXPECT_EQ(s.spinner->glPrIntCurrentLaps, 2);
  s.rt.tick(kFrame);
  EXPECT_EQ(s.spinner->glPrIntCurrentLaps, 1);

  // One step more than a lap, because a lap is counted a frame late.
  s.circle(370, -10);
  EXPECT_FALSE(s.spinner->glPlBoolCanRotate) << "the third lap locks the prop";
  EXPECT_EQ(s.spinner->glPrIntCurrentLaps, 0);

  // Locked: the prop coasts and slows down whatever the finger does.
  float turn = s.spinner->glPrFltDeltaRotation;
  // Thirty frames against the spin. The turn per frame must stay positive yet shrink, which shows
  // that the finger no longer steers the prop.
  s.circle(300, 10);
  EXPECT_GT(s.spinner->glPrFltDeltaRotation, 0);
  EXPECT_LT(s.spinner->glPrFltDeltaRotation, turn);

  // With the 30 frames circled above, this reaches about 21.5 seconds after the lock; the next 60
  // frames reach about 22.5, so the two checks lie on either side of 22 seconds.
  s.rt.runFrames(21 * 60);
  EXPECT_FALSE(s.spinner->glPlBoolCanRotate);
  s.rt.runFrames(60);
  EXPECT_TRUE(s.spinner->glPlBoolCanRotate) << "free again after 22 seconds";
  EXPECT_FALSE(s.spinner->boolCountRotations);

  fingerUp(s.rt, onCircle(s.fingerAngle));
  s.pressFinger();
  // The prop coasted while it was locked, so its angle no longer matches the finger's and the turn
  // has to be measured from here.
  float before = s.turned();
  s.circle(5 * 360, -10);
  EXPECT_TRUE(s.spinner->glPlBoolCanRotate) << "it never locks again";
  EXPECT_NEAR(s.turned() - before, 5 * 360, 0.5f);
}

TEST(RotationManager, NoLapsLeftLocksOnTheFirstLap) {
  SpinScene s(0);
  s.pressFinger();
  // A full lap and two more steps, to leave room for the count that comes a frame late.
  s.circle(380, -10);
  EXPECT_FALSE(s.spinner->glPlBoolCanRotate);
}

TEST(RotationManager, CounterClockwiseCirclingTurnsThePropButNeverCountsALap) {
  SpinScene s(1);
  s.pressFinger();
  // Four laps against a limit of one: if backward turns counted, the prop would be locked by now.
  s.circle(4 * 360, 10);
  EXPECT_NEAR(s.turned(), -4 * 360, 0.5f);
  EXPECT_TRUE(s.spinner->glPlBoolCanRotate);
  EXPECT_EQ(s.spinner->glPrIntCurrentLaps, 1);
  EXPECT_EQ(s.spinner->glPrFloatRotation, 0);
}

TEST(RotationManager, PressDoesNotMoveThePropAndAFlickTurnsAtMostTheLimit) {
  SpinScene s(3, 15);
  s.fingerAngle = 30;
  s.pressFinger();
  EXPECT_EQ(s.turned(), 0);
  struct Flick {
    float step;
    float expected;
  };
  // The step size is also the distance, so each flick is a single frame. With a limit of 15, -90
  // gives 15, -12 passes unclamped as 12, and 170 gives -15. The second result also shows that the
  // 75 degrees cut from the first flick are dropped, not carried over.
  for (Flick f : {Flick{-90, 15}, Flick{-12, 12}, Flick{170, -15}}) {
    float before = s.turned();
    s.circle(std::abs(f.step), f.step);
    EXPECT_NEAR(s.turned() - before, f.expected, 0.05f) << "flick of " << f.step;
  }
}

TEST(RotationManager, FingerAtOrBelowTheLineHoldsTheCoastingPropStill) {
  SpinScene s(10, 20, 0.5f);
  s.pressFinger();
  s.circle(180, -10);
  release(s.rt, onCircle(s.fingerAngle));
  s.rt.runFrames(5);
  // The prop must still be turning here, or the standstill checked below would prove nothing.
  ASSERT_GT(s.spinner->glPrFltDeltaRotation, 5);

  fingerTo(s.rt, {3, -2.4f});
  float still = s.turned();
  float turn = s.spinner->glPrFltDeltaRotation;
  s.rt.runFrames(30);
  EXPECT_EQ(s.turned(), still);
  EXPECT_EQ(s.spinner->glPrFltDeltaRotation, turn) << "nor does it slow down";

  moveTo(s.rt, {3, -1.9f});
  s.rt.runFrames(2);
  // Two frames of coasting from the kept speed must pass what one frame at that speed would add,
  // so the prop resumes rather than starting again from rest.
  EXPECT_GT(s.turned(), still + turn);
}

TEST(rotation, EverySwitchOnAddsASpinUntilSwitchedOff) {
  engine::Runtime rt(gameOptions());
  engine::GameObject& fan = rt.createObject("Fan");
  auto& spin = fan.addComponent<rotation>();
  spin.zRotation = 2;
  // Measures the change over a number of frames instead of the absolute angle, so the stages below
  // can follow one another on the same object. It needs an angle that does not wrap.
  auto zAfter = [&](int frames) {
    float z0 = fan.transform().localEulerAngles().z;
    rt.runFrames(frames);
    return fan.transform().localEulerAngles().z - z0;
  };
  float alone = zAfter(60);
  // 2 degrees a frame for 60 frames; the margin of 4 allows for two steps more or fewer.
  EXPECT_NEAR(alone, 120, 4);
  spin.clickOn();
  EXPECT_NEAR(zAfter(60), 2 * alone, 4) << "a second step doubles the speed";
  spin.clickOff();
  EXPECT_EQ(zAfter(60), 0) << "switching off stops every step";
  fan.setActive(false);
  fan.setActive(true);
  EXPECT_NEAR(zAfter(60), alone, 4) << "showing the object again starts one step";
}

// Every showing of a pop-up's contents plays the same grow: a "from" tween ends at the scale
// the object had when first shown (not at the nothing it is reset to when hidden), a "to"
// tween ends at 0.7 each time.
TEST(ScaleTweenHelper, EveryShowingEndsAtTheSameScale) {
  struct Case {
    ScaleTweenHelper::ToTransform kind;
    float end;
  };
  for (const Case& c : {Case{ScaleTweenHelper::ToTransform::ScaleFrom, 1.5f},
                        Case{ScaleTweenHelper::ToTransform::ScaleTo, 0.7f}}) {
    SCOPED_TRACE(c.kind == ScaleTweenHelper::ToTransform::ScaleFrom ? "from" : "to");
    engine::Runtime rt(gameOptions());
    engine::GameObject& panel = rt.createObject("Panel");
    panel.transform().setLocalScale({1.5f, 1.5f, 1});
    // Hidden before the helper is added, so the first showing in the loop is also the helper's
    // first.
    panel.setActive(false);
    auto& grow = panel.addComponent<ScaleTweenHelper>();
    grow.toTransform = c.kind;
    grow.time = 0.5f;
    // The first showing begins at scale 1.5, the later ones at the 0 left by hiding. A "from"
    // tween that read its end scale anew each time would pass once and then end at 0.
    for (int showing = 1; showing <= 3; ++showing) {
      SCOPED_TRACE("showing " + std::to_string(showing));
      panel.setActive(true);
      // 40 frames outlast the half-second tween, which takes about 30.
      rt.runFrames(40);
      EXPECT_NEAR(panel.transform().localScale().x, c.end, 1e-4f);
      EXPECT_NEAR(panel.transform().localScale().y, c.end, 1e-4f);
      panel.setActive(false);
      EXPECT_EQ(panel.transform().localScale().x, 0.f) << "hidden, it is reset to nothing";
    }
  }
}

TEST(BlinkEffect1, NeverShowsOpenAndClosedEyesTogether) {
  engine::Runtime rt(gameOptions());
  auto eye = [&](const char* name) {
    engine::GameObject& o = rt.createObject(name);
    o.addComponent<engine::SpriteRenderer>();
    return &o;
  };
  engine::GameObject* open = eye("EyesOpen");
  engine::GameObject* closed = eye("EyesClosed");
  engine::GameObject* liner = eye("BottomLiner");
  auto& blink = rt.createObject("Face").addComponent<BlinkEffect1>();
  blink.effect1 = open;
  blink.effect2 = closed;
  blink.bottomeyeliner = liner;
  auto alpha = [](engine::GameObject* o) {
    return o->getComponent<engine::SpriteRenderer>()->color.a;
  };

  int openFrames = 0, closedFrames = 0, changes = 0;
  bool wasOpen = true;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    rt.tick(kFrame);
    bool isOpen = alpha(open) == 1, isClosed = alpha(closed) == 1;
    // Both alphas are compared with exactly 1, so this also fails when neither pair of eyes is
    // fully visible, as in a cross-fade.
    ASSERT_NE(isOpen, isClosed) << "frame " << frame;
    ASSERT_EQ(alpha(liner), alpha(open)) << "the lower liner goes with the open eyes";
    openFrames += isOpen;
    closedFrames += isClosed;
    // Counts closings and openings alike, so one blink gives two changes. Over these 20 seconds
    // the bound of 10 is deliberately loose.
    changes += isOpen != wasOpen;
    wasOpen = isOpen;
  }
  EXPECT_GT(openFrames, 0);
  EXPECT_GT(closedFrames, 0);
  EXPECT_GT(changes, 10) << "about two blinks a second";
}

TEST(JellyWobble, ASquashThenAWobbleThatNeverEnds) {
  for (bool shop : {false, true}) {
    SCOPED_TRACE(shop ? "ShopItemEffect" : "jellyeffect");
    engine::Runtime rt(gameOptions());
    engine::GameObject& coin = rt.createObject("Coin");
    if (shop)
      coin.addComponent<ShopItemEffect>();
    else
      coin.addComponent<jellyeffect>();
    // The minima start at the normal scale, so a coin that never shrinks leaves them at 1 and
    // fails below.
    float lowestY = 1, lowestX = 1;
    for (int frame = 0; frame < 10 * 60; ++frame) {
      rt.tick(kFrame);
      lowestX = std::min(lowestX, coin.transform().localScale().x);
      lowestY = std::min(lowestY, coin.transform().localScale().y);
    }
    EXPECT_LT(lowestX, 0.95f) << "the first squash narrows it";
    EXPECT_LT(lowestY, 0.95f) << "the second wobble (after the completion call) flattens it";
    EXPECT_TRUE(engine::Tween::isTweening(coin)) << "and it goes on for ever";
  }
}

TEST(ParticleAttractors, PullLiveParticlesOnceAFrame) {
  // speed 30 at 60 frames a second: a pull of half the way (or half a unit) per frame.
  enum Kind { Linear, Move, Spherical, Self };
  struct Case {
    const char* name;
    Kind kind;
    Vec3 first, second;  // positions after one frame
  };
  const Vec3 target{4, 0, 0};
  // From (2, 2) towards (4, 0): linear goes to the midpoint (3, 1); move goes 0.5 along the
  // diagonal, 0.3536 on each axis; spherical halves the angle seen from the origin, 45 to 22.5
  // degrees, and averages the lengths 2.828 and 4 to 3.414, giving (3.1543, 1.3066). In the self
  // case the first particle swings towards (2, 2), the second one's place before its own pull.
  const Case cases[] = {
      {"linear", Linear, {3, 0, 0}, {3, 1, 0}},
      {"move", Move, {2.5f, 0, 0}, {2.3536f, 1.6464f, 0}},
      {"spherical", Spherical, {3, 0, 0}, {3.1543f, 1.3066f, 0}},
      // Each follows the next; the last follows the empty slot at the origin.
      {"self", Self, {2.2304f, 0.9239f, 0}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt(gameOptions());
    engine::GameObject& goal = rt.createObject("Goal");
    goal.transform().setPosition(target);
    engine::GameObject& o = rt.createObject("Sparks");
    auto& ps = o.addComponent<engine::ParticleSystem>();
    // No particles of its own, no speed and a long life: the two emitted below are the whole
    // system, and nothing but the attractor moves them.
    ps.playOnAwake = false;
    ps.startSpeed = {0, 0};
    ps.startLifetime = {10, 10};
    ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    ps.maxParticles = 2;
    switch (c.kind) {
      case Linear: {
        auto& a = o.addComponent<particleAttractorLinear>();
        a.speed = 30;
        a.target = &goal.transform();
        break;
      }
      case Move: {
        auto& a = o.addComponent<particleAttractorMove>();
        a.speed = 30;
        a.target = &goal.transform();
        break;
      }
      case Spherical: {
        auto& a = o.addComponent<particleAttractorSpherical>();
        a.speed = 30;
        a.target = &goal.transform();
        break;
      }
      case Self:
        o.addComponent<particleAttractorSelf>().speed = 30;
        break;
    }
    // The components start in this frame, before there are particles, so that the tick after the
    // positions are set is the one pull being measured.
    rt.tick(kFrame);
    ps.emit(2);
    ASSERT_EQ(ps.particleCount(), 2);
    ps.particles()[0].position = {2, 0, 0};
    ps.particles()[1].position = {2, 2, 0};
    rt.tick(kFrame);
    ASSERT_EQ(ps.particleCount(), 2);
    for (int i = 0; i < 2; ++i) {
      Vec3 p = ps.particles()[i].position, e = i == 0 ? c.first : c.second;
      EXPECT_NEAR(p.x, e.x, 1e-3f) << "particle " << i;
      EXPECT_NEAR(p.y, e.y, 1e-3f) << "particle " << i;
    }
  }
}

}  // namespace
