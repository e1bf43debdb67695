// Tweens: values at sampled times for every kind, easing, loop and delay; replacement of a
// running tween; a target destroyed mid-way; tweens set up in a scene file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Registry.h"
#include "engine/Tintable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "platform/Log.h"
#include "support/Pointer.h"

using engine::Ease;
using engine::GameObject;
using engine::Loop;
using engine::Tween;
using engine::TweenHandle;
using nlohmann::json;

namespace {

// Counts completions sent to it by name, and keeps the last value a driver gave it.
class TweenProbe : public engine::Behaviour {
 public:
  int done = 0;
  float value = 0;
  void OnTweenDone() { ++done; }
  // Ties the string to the member function. The tests pass this same string to onComplete, so the
  // two must stay equal.
  void methods(engine::Methods& m) override { m("OnTweenDone", &TweenProbe::OnTweenDone); }
};

// Stands in for a sprite or UI image: a tint and a fill amount.
class TweenSwatch : public engine::Component, public engine::Tintable, public engine::Fillable {
 public:
  engine::Color tint() const override { return tint_; }
  void setTint(engine::Color c) override { tint_ = c; }
  float fillAmount() const override { return fill_; }
  void setFillAmount(float f) override { fill_ = f; }

 private:
  // White gives the colour tests their start: red and alpha both fade from 1 to 0 and read 0.5
  // half way.
  engine::Color tint_ = engine::Color::white();
  float fill_ = 0;
};

}  // namespace

// The scenes name both types by string, and the loader refuses a type it does not know, so both
// are registered here.
SALON_COMPONENT(TweenProbe);
SALON_COMPONENT(TweenSwatch);

namespace {

// One frame's step: 30 frames make half a second, 60 a whole one.
constexpr float kDt = 1.f / 60.f;

engine::Runtime::Options options() {
  engine::Runtime::Options o;
  o.assetsDir = test_support::fixtures();
  return o;
}

json thing(const std::string& name = "Thing") {
  // Each inner pair of braces is an object with the single key "type"; the braces around them hold
  // objects rather than string-led pairs, so they become a list.
  return {{"name", name}, {"components", {{{"type", "TweenProbe"}}, {{"type", "TweenSwatch"}}}}};
}

// A caller's own list must keep an object named "Thing" at the root, since that is the one
// returned.
GameObject& loadThings(engine::Runtime& rt, json objects = json::array({thing()})) {
  rt.loadSceneDocument({{"objects", objects}}, "tween test");
  return *rt.findByPath("Thing");
}

TweenProbe& probe(GameObject& o) {
  return *o.getComponent<TweenProbe>();
}

TEST(Tween, EveryKindFollowsItsCurveAtSampledTimes) {
  using Start = std::function<TweenHandle(GameObject&, engine::Runtime&)>;
  using Read = std::function<float(GameObject&)>;
  const Read x = [](GameObject& o) { return o.transform().position().x; };
  const Read y = [](GameObject& o) { return o.transform().position().y; };
  const Read scale = [](GameObject& o) { return o.transform().localScale().x; };
  const Read swatchAlpha = [](GameObject& o) { return o.getComponent<TweenSwatch>()->tint().a; };
  const Read swatchRed = [](GameObject& o) { return o.getComponent<TweenSwatch>()->tint().r; };
  const Read swatchFill = [](GameObject& o) { return o.getComponent<TweenSwatch>()->fillAmount(); };
  struct Case {
    const char* name;
    Start start;
    Read read;
    // The frame numbers must rise within a case, because the loop only ticks forward.
    std::vector<std::pair<int, float>> samples;  // after that many frames of 1/60 s
    // How many OnTweenDone calls have come by the last sample, over all loops together: a tween
    // looping three times still completes once.
    int completions;
  };
  // Samples follow from frames over length. A 0.5 s ping-pong from 1 to 2 takes 30 frames each
  // way: frame 10 gives 1 + 10/30 = 1.3333, and frame 40 is 10 frames into the way back, 2 - 10/30
  // = 1.6667. The endless one has run 20 legs by frame 600, an even number, so it is back at 0.
  const Case cases[] = {
      {"moveX, linear",
       [](GameObject& o, auto&) { return Tween::moveX(o, 6, 1); },
       x,
       {{0, 0}, {30, 3}, {60, 6}, {90, 6}},
       1},
      {"moveY after a delay",
       [](GameObject& o, auto&) { return Tween::moveY(o, 2, 0.5f).delay(0.5f); },
       y,
       {{15, 0}, {30, 0}, {45, 1}, {60, 2}},
       1},
      {"scale ping-pong there and back",
       [](GameObject& o, auto&) { return Tween::scale(o, 2, 0.5f).loop(Loop::PingPong, 2); },
       scale,
       {{10, 1.3333f}, {30, 2}, {40, 1.6667f}, {60, 1}, {90, 1}},
       1},
      {"moveX restarting three times",
       [](GameObject& o, auto&) { return Tween::moveX(o, 1, 0.5f).loop(Loop::Restart, 3); },
       x,
       {{10, 0.3333f}, {40, 0.3333f}, {70, 0.3333f}, {90, 1}, {120, 1}},
       1},
      {"ping-pong for ever never completes",
       [](GameObject& o, auto&) { return Tween::moveX(o, 1, 0.5f).loop(Loop::PingPong); },
       x,
       {{10, 0.3333f}, {40, 0.6667f}, {70, 0.3333f}, {600, 0}},
       0},
      {"from starts at the target and comes back",
       [](GameObject& o, auto&) { return Tween::scale(o, 0, 0.5f).from(); },
       scale,
       {{0, 0}, {15, 0.5f}, {30, 1}},
       1},
      {"OutBounce lands on the target",
       [](GameObject& o, auto&) { return Tween::moveX(o, 1, 0.5f).ease(Ease::OutBounce); },
       x,
       {{15, 0.765625f}, {30, 1}},
       1},
      {"OutElastic overshoots, then settles",
       [](GameObject& o, auto&) { return Tween::moveX(o, 1, 1).ease(Ease::OutElastic); },
       x,
       {{6, 1.25f}, {60, 1}},
       1},
      {"alpha of the swatch",
       [](GameObject& o, auto&) { return Tween::alpha(o, 0, 1); },
       swatchAlpha,
       {{30, 0.5f}, {60, 0}},
       1},
      {"colour of the swatch",
       [](GameObject& o, auto&) {
         // Red goes from the swatch's white, 1, to 0, so it shows the blend although the target is
         // blue.
         return Tween::color(o, {0, 0, 1, 1}, 1);
       },
       swatchRed,
       {{30, 0.5f}, {60, 0}},
       1},
      {"fill of the swatch",
       [](GameObject& o, auto&) { return Tween::fill(o, 1, 1); },
       swatchFill,
       {{30, 0.5f}, {60, 1}},
       1},
      {"a value driver",
       [](GameObject& o, auto&) {
         // The driver gets the value itself, not the progress: half way from 10 to 20 it is handed
         // 15.
         return Tween::value(o, 10, 20, 1, [&o](float v) { probe(o).value = v; });
       },
       [](GameObject& o) { return probe(o).value; },
       {{30, 15}, {60, 20}},
       1},
      {"two jumps, each a full arc",
       [](GameObject& o, auto&) {
         // Height 1 and two jumps in one second: each arc takes 30 frames, with its top at frames
         // 15 and 45 and the ground at 30 and 60.
         return Tween::jump(o, {2, 0, 0}, 1, 2, 1);
       },
       y,
       {{15, 1}, {30, 0}, {45, 1}, {60, 0}},
       1},
      {"rotateZ a full turn",
       [](GameObject& o, auto&) { return Tween::rotateZ(o, 360, 1); },
       [](GameObject& o) { return o.transform().eulerAngles().z; },
       {{30, 180}, {60, 360}},
       1},
      {"a tween waits while game time stands still",
       [](GameObject& o, engine::Runtime& rt) {
         rt.timeScale = 0;
         return Tween::moveX(o, 1, 0.5f);
       },
       x,
       {{30, 0}, {60, 0}},
       0},
      {"an unscaled tween runs while game time stands still",
       [](GameObject& o, engine::Runtime& rt) {
         // The same standstill as the case above; only unscaled() differs, so the two together
         // show what it changes.
         rt.timeScale = 0;
         return Tween::moveX(o, 1, 0.5f).unscaled();
       },
       x,
       {{15, 0.5f}, {30, 1}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh runtime for each case, so a timeScale of 0 or a tween that never ends does not reach
    // the next one.
    engine::Runtime rt(options());
    GameObject& o = loadThings(rt);
    c.start(o, rt).onComplete(o, "OnTweenDone");
    int frame = 0;
    for (auto [at, expected] : c.samples) {
      // The frame count carries over between samples: after a sample at 30, one at 60 runs 30
      // more. A sample at 0 reads before any tick, so from() has to place the object at once.
      for (; frame < at; ++frame) rt.tick(kDt);
      EXPECT_NEAR(c.read(o), expected, 2e-3f) << "after " << at << " frames";
    }
    EXPECT_EQ(probe(o).done, c.completions);
  }
}

// The sine and elastic curves run on short polynomials; they stay on tweeny's curves, keep
// their ends and their overshoot.
TEST(Tween, CheapCurvesStayOnTheExactOnes) {
  // The largest gap allowed between the quick curve and the exact one, at any sampled point.
  constexpr float kMostOff = 2e-5f;
  struct Case {
    engine::Ease ease;
    float lowest, highest;  // the exact curve's range over 0..1, about
  };
  const Case cases[] = {
      {engine::Ease::InSine, 0, 1},          {engine::Ease::OutSine, 0, 1},
      {engine::Ease::InOutSine, 0, 1},       {engine::Ease::InElastic, -0.373f, 1},
      {engine::Ease::OutElastic, 0, 1.373f}, {engine::Ease::InOutElastic, -0.118f, 1.118f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.ease));
    // Low starts at 1 and high at 0, the far ends of the normal range, so the first samples
    // replace them.
    float worst = 0, low = 1, high = 0;
    constexpr int kSteps = 100000;
    // Runs up to and including kSteps, so both t = 0 and t = 1 are sampled.
    for (int i = 0; i <= kSteps; ++i) {
      const float t = float(i) / kSteps;
      const float cheap = engine::evaluate(c.ease, t);
      worst = std::max(worst, std::abs(cheap - engine::exactEvaluate(c.ease, t)));
      low = std::min(low, cheap);
      high = std::max(high, cheap);
    }
    EXPECT_LE(worst, kMostOff);
    // The listed ranges are rounded, hence a wider margin here than for the gap between the
    // curves.
    EXPECT_NEAR(low, c.lowest, 0.01f);
    EXPECT_NEAR(high, c.highest, 0.01f);
    // Exact equality, not nearness: at the two ends even the small gap allowed in between is
    // refused.
    EXPECT_EQ(engine::evaluate(c.ease, 0), 0);
    EXPECT_EQ(engine::evaluate(c.ease, 1), 1);
  }
}

TEST(Tween, NewTweenOfTheSamePropertyTakesOver) {
  engine::Runtime rt(options());
  GameObject& o = loadThings(rt);
  // Three different properties on one object, so that replacing the x tween can be seen to leave
  // the other two running.
  Tween::moveX(o, 10, 1).onComplete(o, "OnTweenDone");
  Tween::moveY(o, 4, 1);
  Tween::scale(o, 2, 1);
  rt.runFrames(30);
  EXPECT_NEAR(o.transform().position().x, 5, 1e-3f);

  // A wobble back to the start: the first x tween is dropped without completing; the y
  // and scale tweens are not touched.
  Tween::moveX(o, 0, 0.5f).onComplete(o, "OnTweenDone");
  rt.runFrames(30);
  EXPECT_NEAR(o.transform().position().x, 0, 1e-3f);
  EXPECT_NEAR(o.transform().position().y, 4, 1e-3f);
  EXPECT_NEAR(o.transform().localScale().x, 2, 1e-3f);
  // The one completion is the second x tween's. The first would have ended by now too, so a count
  // of 2 would mean it was still alive.
  EXPECT_EQ(probe(o).done, 1);
  rt.runFrames(30);
  EXPECT_NEAR(o.transform().position().x, 0, 1e-3f);
  EXPECT_EQ(probe(o).done, 1);
  // Finished tweens no longer count as running.
  EXPECT_FALSE(Tween::isTweening(o));

  // A whole-position tween replaces a one-axis one, and stopAll ends what is left.
  Tween::moveY(o, 0, 1);
  Tween::scale(o, 1, 1);
  // One frame lets the y tween get under way before the whole-position tween takes over.
  rt.tick(kDt);
  Tween::move(o, {3, 3, 0}, 0.5f);
  rt.runFrames(30);
  EXPECT_NEAR(o.transform().position().y, 3, 1e-3f);
  // The move has ended after its 30 frames, but the scale tween has run 31 of its 60, so something
  // is still left for stopAll.
  EXPECT_TRUE(Tween::isTweening(o));
  Tween::stopAll(o);
  // Read after stopAll; from here nothing may write the scale, so the later comparison is exact.
  float scaleNow = o.transform().localScale().x;
  rt.runFrames(10);
  EXPECT_EQ(o.transform().localScale().x, scaleNow);
  EXPECT_FALSE(Tween::isTweening(o));
}

TEST(Tween, CompletionCanStartTheNextTweenOfTheSameProperty) {
  engine::Runtime rt(options());
  GameObject& o = loadThings(rt);
  float lowestY = 1;
  // Two legs of 0.3 s end after about 36 frames, and only then does the callback run.
  Tween::scale(o, {0.9f, 1, 1}, 0.3f).loop(Loop::PingPong, 2).onComplete([&o] {
    // Starts a tween of the very property whose tween is just completing. Clearing away the
    // finished one must not take this one with it.
    Tween::scale(o, {1, 0.5f, 1}, 0.5f).loop(Loop::PingPong);
  });
  // The second tween reaches its low point about 30 frames after it starts, near frame 66, so 120
  // frames cover it with room to spare.
  for (int frame = 0; frame < 120; ++frame) {
    rt.tick(kDt);
    lowestY = std::min(lowestY, o.transform().localScale().y);
  }
  // One frame moves y by 0.5 / 30, about 0.017, so the lowest sampled value may miss the turning
  // point by part of a step.
  EXPECT_NEAR(lowestY, 0.5f, 0.02f);
  EXPECT_TRUE(Tween::isTweening(o));
}

TEST(Tween, DestroyedTargetEndsSilently) {
  platform::log::Capture log;
  engine::Runtime rt(options());
  // The completion goes to a second object that stays alive. A count of 0 there shows that the
  // tween was dropped, not that its receiver was gone.
  GameObject& o = loadThings(rt, json::array({thing(), thing("Watcher")}));
  GameObject& watcher = *rt.findByPath("Watcher");
  int driven = 0;
  Tween::move(o, {5, 0, 0}, 1).onComplete(watcher, "OnTweenDone");
  Tween::value(o, 0, 1, 1, [&](float) { ++driven; });
  rt.runFrames(10);
  EXPECT_EQ(driven, 10);

  rt.destroy(&o);  // at the end of the next frame, which still drives it once
  // With the 10 frames before, this passes the 60 the tweens would have needed, so a late
  // completion would show.
  rt.runFrames(70);
  EXPECT_EQ(driven, 11);
  EXPECT_EQ(probe(watcher).done, 0);
  EXPECT_EQ(rt.system<engine::TweenSystem>()->runningCount(), 0u);
  EXPECT_FALSE(log.containsError(""));
}

TEST(Tween, SceneSetTweensPlayOnStartOrWhenAskedById) {
  engine::Runtime rt(options());
  rt.loadSceneDocument(
      engine::SceneLoader::readFile((test_support::fixtures() / "tween_animations.json").string()),
      "tween_animations");
  GameObject& star = *rt.findByPath("Star");
  GameObject& curtain = *rt.findByPath("Curtain");
  GameObject& watcher = *rt.findByPath("Watcher");

  rt.runFrames(30);
  EXPECT_NEAR(star.transform().localScale().x, 2, 1e-3f);
  EXPECT_EQ(probe(watcher).done, 1) << "the star's completion call";
  EXPECT_EQ(curtain.transform().localPosition().y, 0) << "waits to be asked";
  EXPECT_TRUE(Tween::isTweening(*rt.findByPath("Hint")));

  // The result is the number of tweens the id matched.
  EXPECT_EQ(Tween::playById("blackinage"), 1);
  rt.runFrames(30);
  curtain.sendMessage("Stop");
  float stoppedAt = curtain.transform().localPosition().y;
  // OutSine at half time is sin(45°), about 0.707, so near 3.5 of the 5 units; a linear curve
  // would be at 2.5.
  EXPECT_GT(stoppedAt, 2.5f) << "OutSine is past half way at half time";
  rt.runFrames(30);
  EXPECT_EQ(curtain.transform().localPosition().y, stoppedAt);
  curtain.sendMessage("Play");
  // A full second, enough to reach the end from wherever Play takes up.
  rt.runFrames(60);
  EXPECT_NEAR(curtain.transform().localPosition().y, 5, 1e-3f);

  EXPECT_EQ(Tween::stopById("hint"), 1);
  EXPECT_FALSE(Tween::isTweening(*rt.findByPath("Hint")));

  json bad = {
      {"objects",
       {{{"name", "Star"}, {"components", {{{"type", "TweenAnimation"}, {"ease", "Wobbly"}}}}}}}};
  try {
    rt.loadSceneDocument(bad, "bad");
    ADD_FAILURE() << "an unknown ease loads";
  } catch (const engine::SceneError& e) {
    ASSERT_EQ(e.errors.size(), 1u);
    EXPECT_NE(e.errors[0].find("ease"), std::string::npos) << e.errors[0];
    // The error must also offer the names that are known, of which OutBounce is one.
    EXPECT_NE(e.errors[0].find("OutBounce"), std::string::npos) << e.errors[0];
  }
}

}  // namespace
