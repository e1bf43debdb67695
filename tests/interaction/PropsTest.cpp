// Small props: the eating prop that leaves bite marks, and the bin that swallows stickers
// and toys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteMask.h"
#include "interaction/DustBinCollider.h"
#include "interaction/EatScript.h"
#include "platform/Log.h"
#include "sound/SoundHalper.h"
#include "support/Pointer.h"

using engine::Vec2;
using engine::Vec3;
using namespace test_support;

namespace {

// A fresh scene is built for each table row, one tap or one fall is played in it, and then both
// the objects left and the sound are checked. The sources made by soundObject are never handed to
// the props, so their object names, such as "eatingsound" and "trash 3Snd", are the only link the
// tests set up and must stay as they are. A new runtime per row keeps marks and playing sounds of
// one case out of the next.
engine::AudioSource& soundObject(engine::Runtime& rt, const char* name, const char* clip) {
  auto& source = rt.createObject(name).addComponent<engine::AudioSource>();
  source.setClip({clip});
  return source;
}

TEST(EatScript, TapInsideTheFoodTakesABiteAndOutsideLeavesNone) {
  struct Case {
    Vec2 tap;
    bool bite;
  };
  // The cake's collider covers x -4 to 4 and y -3 to 1, so all five taps hit it, yet only two may
  // bite. Measured from the centre at {0, -1}, 2.2 across and 0.8 down still bites, while 2.6
  // across, 1.1 up or 1.2 down does not: the food is smaller than its collider.
  const Case cases[] = {{{0, -1}, true},
                        {{0, 0.1f}, false},
                        {{2.2f, -1.8f}, true},
                        {{2.6f, -1}, false},
                        {{0, -2.2f}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tap at " << c.tap.x << ", " << c.tap.y);
    engine::Runtime rt(gameOptions());
    engine::GameObject& cake = rt.createObject("Cake");
    cake.transform().setPosition({0, -1, 0});
    cake.addComponent<engine::BoxCollider2D>().setSize({8, 4});
    cake.addComponent<EatScript>();
    engine::AudioSource& eating = soundObject(rt, "eatingsound", "sounds/snip.ogg");
    engine::GameObject& bite = rt.createObject("DepthMask");
    // The original mark is parked far from the cake, so a copy found at the tap must have been
    // placed there.
    bite.transform().setPosition({20, 20, 0});
    bite.addComponent<engine::SpriteMask>().size = {0.8f, 0.8f};
    rt.tick(kFrame);

    // Capturing starts after the first frame, so lines logged while the scene starts up are not
    // counted.
    platform::log::Capture log;
    tap(rt, c.tap);

    std::vector<engine::GameObject*> marks;
    rt.visit([&](engine::GameObject& o) {
      // A copy has a SpriteMask just like the original, so the original is left out by its
      // address.
      if (o.getComponent<engine::SpriteMask>() && &o != &bite) marks.push_back(&o);
    });
    std::vector<std::string> rectLines;
    for (const auto& line : log.lines())
      if (line.text.find("Rect") != std::string::npos) rectLines.push_back(line.text);
    if (c.bite) {
      ASSERT_EQ(marks.size(), 1u);
      Vec3 at = marks[0]->transform().position();
      EXPECT_NEAR(at.x, c.tap.x, 1e-3f);
      EXPECT_NEAR(at.y, c.tap.y, 1e-3f);
      EXPECT_EQ(at.z, 0);
      EXPECT_TRUE(eating.isPlaying());
      // The middle line appears only when the tap is inside the food, so the order of the lines
      // shows which branch ran.
      EXPECT_EQ(rectLines,
                (std::vector<std::string>{"Rect Start", "In To The Rect Start", "Rect End"}));
    } else {
      EXPECT_TRUE(marks.empty());
      EXPECT_FALSE(eating.isPlaying());
      EXPECT_EQ(rectLines, (std::vector<std::string>{"Rect Start", "Rect End"}));
    }
    EXPECT_EQ(bite.transform().position(), (Vec3{20, 20, 0})) << "the original mark stays put";
  }
}

TEST(DustBinCollider, SwallowsOnlyStickersAndToys) {
  struct Case {
    const char* tag;
    bool swallowed;
  };
  const Case cases[] = {{"Sticker", true}, {"Toy", true}, {"neclas", false}, {"Untagged", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    engine::Runtime rt(gameOptions());
    rt.createObject("Sounds").addComponent<SoundHalper>();
    engine::AudioSource& trash = soundObject(rt, "trash 3Snd", "sounds/trash.ogg");
    engine::GameObject& bin = rt.createObject("Bin");
    bin.transform().setPosition({0, -3, 0});
    auto& mouth = bin.addComponent<engine::BoxCollider>();
    mouth.setSize({2, 1, 1});
    // As a trigger the mouth reports contact without holding anything up. A solid box would stop
    // the things that should fall past.
    mouth.setTrigger(true);
    bin.addComponent<DustBinCollider>();

    engine::GameObject& thing = rt.createObject("Thing");
    thing.tag = c.tag;
    thing.transform().setPosition({0, 0, 0});
    thing.addComponent<engine::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    thing.addComponent<engine::Rigidbody>();
    // The Ref turns false once its object is destroyed, which ends the loop early and tells the
    // result. The plain reference must not be used after that point.
    engine::Ref<engine::GameObject> ref = &thing;

    // Sixty frames fall about 5 world units: well through the bin's mouth.
    for (int frame = 0; frame < 60 && ref; ++frame) rt.tick(kFrame);
    EXPECT_EQ(!ref, c.swallowed);
    EXPECT_EQ(trash.isPlaying(), c.swallowed);
    if (!c.swallowed) {
      // The mouth is 1 high around y -3, so -3.5 is its lower edge and a lower centre means the
      // thing went through.
      EXPECT_LT(ref->transform().position().y, -3.5f) << "it fell on past";
    }
  }
}

}  // namespace
