// Animators on a tiny toggle: the "Open" and "Close" flags move between poses, rebind starts
// over, a disabled animator holds its pose, events come once per pass, and bad animator data
// is a load error that names the field.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Registry.h"
#include "engine/SpriteSwappable.h"
#include "engine/Tintable.h"
#include "engine/anim/Animator.h"
#include "support/Pointer.h"

using engine::Animator;
using engine::Color;
using engine::Vec3;
using nlohmann::json;

namespace {

// Something drawn: it takes a tint and a sprite, and counts sprite changes.
class FxPicture : public engine::Component,
                  public engine::Tintable,
                  public engine::SpriteSwappable {
 public:
  Color tint() const override { return tint_; }
  void setTint(Color c) override { tint_ = c; }
  engine::SpriteAsset sprite() const override { return sprite_; }
  // Counts each call, even one that sets the sprite already shown, so an animator that wrote its
  // sprite every frame would be caught.
  void setSprite(const engine::SpriteAsset& s) override {
    sprite_ = s;
    ++spriteChanges;
  }
  int spriteChanges = 0;

 private:
  Color tint_ = Color::white();
  engine::SpriteAsset sprite_;
};
SALON_COMPONENT(FxPicture);

class FxEventLog : public engine::Behaviour {
 public:
  int opened = 0, beats = 0;
  // Clip events carry a method's name as text, and these are the names they can reach. "OnBeat"
  // here must match the "method" in the Drum scene below.
  void methods(engine::Methods& m) override {
    m("OnOpened", &FxEventLog::OnOpened);
    m("OnBeat", &FxEventLog::OnBeat);
  }
  void OnOpened() { ++opened; }
  void OnBeat() { ++beats; }
};
// Scene documents can then name the type as text, as the Drum scene does with "FxEventLog".
SALON_COMPONENT(FxEventLog);

engine::Runtime::Options fxOptions() {
  engine::Runtime::Options o;
  o.assetsDir = test_support::fixtures() / "assets_fx";
  return o;
}

// Reads the file anew on each call, so a test may alter its copy without touching the next one's.
json toggleDocument() {
  return engine::SceneLoader::readFile((test_support::fixtures() / "fx_toggle.json").string());
}

// The pointers refer to objects owned by rt, so they are good only while this Toggle lives and its
// scene stays loaded. The constructor loads but runs no frame; each test advances time itself.
struct Toggle {
  engine::Runtime rt{fxOptions()};
  Animator* animator = nullptr;
  engine::Transform* knob = nullptr;
  FxPicture* knobPicture = nullptr;
  FxEventLog* events = nullptr;

  Toggle() {
    rt.loadSceneDocument(toggleDocument(), "toggle");
    engine::GameObject* toggle = rt.findByPath("Toggle");
    animator = toggle->getComponent<Animator>();
    events = toggle->getComponent<FxEventLog>();
    knob = &rt.findByPath("Toggle/Knob")->transform();
    knobPicture = knob->gameObject().getComponent<FxPicture>();
  }
  engine::Transform& self() const { return animator->transform(); }
  float knobX() const { return knob->localPosition().x; }
};

Color hex(const char* text) {
  Color c;
  engine::Color::parseHex(text, c);
  return c;
}

// Covers the five things the opening changes (position, tint, sprite, rotation, scale), so a
// leftover of the open pose in any of them fails.
void expectClosedPose(const Toggle& t) {
  EXPECT_FLOAT_EQ(t.knobX(), 0);
  EXPECT_EQ(t.knobPicture->tint(), hex("#B388FF"));
  EXPECT_EQ(t.knobPicture->sprite().path, "art/knob_off.svg");
  EXPECT_FLOAT_EQ(t.self().localEulerAngles().z, 0);
  EXPECT_EQ(t.self().localScale(), Vec3::one());
}

TEST(Animator, OpenFlagPlaysTheOpeningToItsLastPoseAndCloseGoesBack) {
  Toggle t;
  t.rt.tick(1 / 60.f);
  EXPECT_EQ(t.animator->currentState(), "Closed");
  expectClosedPose(t);

  t.animator->setBool("Open", true);
  // 12 frames at 1/60 s are 0.2 s, or 0.4 of the clip. Straight-line values follow: x is 0.4 * 2 =
  // 0.8, the angle 0.4 * 90 = 36, and alpha 1 - 0.4 * 0.5 = 0.8.
  t.rt.runFrames(12);  // 0.2 s into a 0.5 s clip
  EXPECT_EQ(t.animator->currentState(), "Opened");
  EXPECT_NEAR(t.animator->normalizedTime(), 0.4f, 1e-4f);
  EXPECT_NEAR(t.knobX(), 0.8f, 1e-4f);
  EXPECT_NEAR(t.self().localEulerAngles().z, 36.f, 1e-3f);
  EXPECT_NEAR(t.knobPicture->tint().a, 0.8f, 1e-4f);
  EXPECT_NEAR(t.knobPicture->tint().r, hex("#B388FF").r, 1e-6f) << "alpha keeps the colour";
  EXPECT_EQ(t.knobPicture->sprite().path, "art/knob_off.svg");
  EXPECT_EQ(t.events->opened, 0);

  // 42 frames in all, 0.7 s, which is past the clip's end at 0.5 s.
  t.rt.runFrames(30);
  EXPECT_GE(t.animator->normalizedTime(), 1.f);
  EXPECT_FLOAT_EQ(t.knobX(), 2);
  EXPECT_FLOAT_EQ(t.self().localEulerAngles().z, 90);
  EXPECT_EQ(t.self().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
  EXPECT_FLOAT_EQ(t.knobPicture->tint().a, 0.5f);
  EXPECT_EQ(t.knobPicture->sprite().path, "art/knob_on.svg");
  EXPECT_EQ(t.events->opened, 1);

  // "Open" is still true, so the transition's condition holds through all 60 frames. Entering
  // again would restart the clip and send OnOpened a second time.
  t.rt.runFrames(60);
  EXPECT_EQ(t.animator->currentState(), "Opened") << "Any does not re-enter the state it is in";
  EXPECT_FLOAT_EQ(t.knobX(), 2) << "a one-pass clip holds its last pose";
  EXPECT_EQ(t.events->opened, 1);
  // 103 frames have run by now, so a sprite set on every frame would give a far higher count.
  EXPECT_EQ(t.knobPicture->spriteChanges, 3) << "each sprite key is put on once";

  // "Open" is cleared as well, so that only "Close" can choose the state.
  t.animator->setBool("Open", false);
  t.animator->setBool("Close", true);
  // One frame must bring the whole closed pose; there is no blend from the open one.
  t.rt.tick(1 / 60.f);
  EXPECT_EQ(t.animator->currentState(), "Closed");
  expectClosedPose(t);
}

TEST(Animator, RebindStartsOverWithDefaultParameters) {
  Toggle t;
  t.animator->setBool("Open", true);
  // 40 frames are about 0.67 s, so the clip has ended and rebind has a full open pose to undo.
  t.rt.runFrames(40);
  ASSERT_EQ(t.animator->currentState(), "Opened");

  t.animator->rebind();
  EXPECT_EQ(t.animator->currentState(), "Closed");
  EXPECT_FALSE(t.animator->getBool("Open"));
  EXPECT_FLOAT_EQ(t.animator->normalizedTime(), 0);
  expectClosedPose(t);  // at once, before the next frame

  // Had "Open" survived the rebind, these frames would open the toggle again.
  t.rt.runFrames(10);
  EXPECT_EQ(t.animator->currentState(), "Closed");
}

TEST(Animator, DisabledAnimatorHoldsThePoseItReached) {
  Toggle t;
  t.animator->setBool("Open", true);
  t.rt.runFrames(12);
  const float x = t.knobX();
  // The bounds prove the pose is mid-way (about 0.8), so holding it cannot be confused with
  // resting at either end, 0 or 2.
  ASSERT_GT(x, 0.5f);
  ASSERT_LT(x, 1.5f);

  t.animator->setEnabled(false);
  // Flags set while the animator is disabled are kept but not acted on. They take effect in the
  // first frame after it is enabled, at the end of this test.
  t.animator->setBool("Open", false);
  t.animator->setBool("Close", true);
  t.rt.runFrames(60);
  EXPECT_FLOAT_EQ(t.knobX(), x);
  EXPECT_EQ(t.animator->currentState(), "Opened");

  // Switching the object off and on must neither enable the animator nor reset its pose.
  t.self().gameObject().setActive(false);
  t.self().gameObject().setActive(true);
  t.rt.runFrames(5);
  EXPECT_FLOAT_EQ(t.knobX(), x) << "still disabled after the object comes back";

  t.animator->setEnabled(true);
  t.rt.tick(1 / 60.f);
  EXPECT_EQ(t.animator->currentState(), "Closed");
  EXPECT_FLOAT_EQ(t.knobX(), 0);
}

TEST(Animator, AnEventIsSentOncePerPass) {
  struct Case {
    bool loop;
    float at;
    float seconds;
    int expected;
  };
  // The clip lasts 0.5 s, so a loop of 1.1 s is two passes and 0.1 s of a third. An event at 0.25
  // comes at 0.25 and 0.75 (2), one at 0 comes at 0, 0.5 and 1.0 (3), and one at 0.5 comes at 0.5
  // and 1.0 (2). Without the loop each comes once, and 0.2 s is too short to reach 0.25.
  const Case cases[] = {
      {true, 0.25f, 1.1f, 2}, {true, 0.f, 1.1f, 3},  {true, 0.5f, 1.1f, 2},  {false, 0.25f, 2.f, 1},
      {false, 0.f, 2.f, 1},   {false, 0.5f, 2.f, 1}, {true, 0.25f, 0.2f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "loop " << c.loop << ", event at " << c.at << ", after " << c.seconds << " s");
    engine::Runtime rt(fxOptions());
    // Brace depth decides the JSON: a list made up of name-value pairs becomes an object, any
    // other list an array. The extra pair around the state and around the event makes each a list
    // of one.
    json animator = {
        {"type", "Animator"},
        {"states",
         {{{"name", "Beat"},
           {"loop", c.loop},
           {"clip", {{"length", 0.5}, {"events", {{{"t", c.at}, {"method", "OnBeat"}}}}}}}}}};
    rt.loadSceneDocument(
        {{"objects", {{{"name", "Drum"}, {"components", {{{"type", "FxEventLog"}}, animator}}}}}},
        "drum");
    test_support::play(rt, c.seconds);
    EXPECT_EQ(rt.findByPath("Drum")->getComponent<FxEventLog>()->beats, c.expected);
  }
}

TEST(Animator, BadAnimatorDataIsALoadErrorNamingTheField) {
  struct Case {
    const char* pointer;
    json value;
    const char* expected;
  };
  // The Animator is the third component of the first object; each case's pointer is relative to
  // it.
  const std::string a = "/objects/0/components/2";
  // Each case spoils one value of a good document. The error may name another place than the one
  // changed: moving key 0 to 0.7 puts it after key 1, and key 1 is reported as out of order.
  const Case cases[] = {
      {"/transitions/0/to", "Gone", "Toggle: Animator.transitions[0].to: no state named Gone"},
      {"/transitions/1/conditions/0/parameter", "Shut",
       "Animator.transitions[1].conditions[0].parameter: no parameter named Shut"},
      {"/states/1/name", "Closed", "Animator.states[1].name: a second state named Closed"},
      {"/states/1/clip/curves/0/keys/1/value", "#FFFFFF",
       "Animator.states[1].clip.curves[0].keys[1].value: expected [x, y] or [x, y, z]"},
      {"/states/1/clip/curves/0/keys/1/value",
       {1, 2, 3},
       "Animator.states[1].clip.curves[0].keys[1].value: every key of a curve needs the same"},
      {"/states/1/clip/curves/3/keys/0/t", 0.7,
       "Animator.states[1].clip.curves[3].keys[1].t: keys must be in time order"},
      {"/states/1/clip/curves/2/keys/1/value", "art/nope.svg",
       "Animator.states[1].clip.curves[2].keys[1].value: missing asset art/nope.svg"},
      {"/states/0/clip/curves/1/keys/0/value", "pink",
       "Animator.states[0].clip.curves[1].keys[0].value: expected a colour"},
      {"/states/0/clip/curves/0/property", "wobble",
       "Animator.states[0].clip.curves[0].property: expected one of position"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    json doc = toggleDocument();
    doc[json::json_pointer(a + c.pointer)] = c.value;
    engine::Runtime rt(fxOptions());
    try {
      rt.loadSceneDocument(doc, "toggle", "fx_toggle.json");
      // Without this, a document that loaded despite its bad value would pass unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const engine::SceneError& e) {
      std::string all;
      // A load error carries a list of messages, so the expected text may be in any of them and
      // need only be part of it.
      for (const auto& line : e.errors) all += line + "\n";
      EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    }
  }
}

}  // namespace
