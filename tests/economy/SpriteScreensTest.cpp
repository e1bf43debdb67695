// The screens built of world sprites: the sprite-button level-complete screen with its puppy,
// and the drop target that takes a dragged item for good and slides in the next arrow.
#include <gtest/gtest.h>

#include <vector>

#include "economy/LevelCompleteManager.h"
#include "economy/RewardRandom.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sprite/SpriteButton.h"
#include "platform/Log.h"
#include "support/Pointer.h"

using test_support::loadFixture;
using test_support::object;
using test_support::play;

namespace {

engine::SpriteButton& buttonOf(engine::Runtime& rt, const char* name) {
  return *object(rt, name).getComponent<engine::SpriteButton>();
}

// Reads x alone, so a panel scaled unevenly would go unnoticed. Here 1 means fully shown and 0
// means closed.
float panelScale(engine::Runtime& rt) {
  return object(rt, "Screen/Panel").transform().localScale().x;
}

}  // namespace

TEST(SpriteScreens, TheLevelCompleteScreenBouncesInShowsAPuppyAndLeavesOnNext) {
  engine::Runtime rt(test_support::gameOptions());
  // The source goes in before the fixture loads, because the picks are made by the end of the
  // first frame. A draw is recognised by its upper bound alone, and a draw with another bound gets
  // its lowest value.
  RewardRandom::SetSource([](int lo, int hi) {
    if (hi == 4) return 2;   // the second puppy of the first set
    if (hi == 2) return 1;   // then the second of the second set
    if (hi == 12) return 3;  // "particle3" sounds
    return lo;
  });
  platform::log::Capture log;
  loadFixture(rt, "coins_puppy");
  rt.tick(1 / 60.f);
  auto* puppy = object(rt, "Screen/Panel/Puppy").getComponent<engine::SpriteRenderer>();
  EXPECT_EQ(puppy->sprite.path, "art/star.svg");
  EXPECT_TRUE(log.contains("Call"));
  EXPECT_TRUE(object(rt, "particle3").getComponent<engine::AudioSource>()->isPlaying());
  EXPECT_FALSE(buttonOf(rt, "Back").enabled());
  // Checked part-way through the entrance, while the screen is scaled past 1. Another 0.4 s on,
  // the puppy shows its second picture.
  play(rt, 1.05f);
  EXPECT_NEAR(object(rt, "Screen").transform().localScale().x, 1.32f, 1e-3f);
  play(rt, 0.4f);
  EXPECT_EQ(puppy->sprite.path, "art/icon_next.svg");

  // The disabled button does nothing; a finger that slides off the next button neither.
  test_support::tap(rt, {-3, -3});
  // The press starts on Next, at the point tapped below, and is released away from it.
  test_support::drag(rt, {3, -3}, {6, 2}, 1);
  // As long as the wait after the real tap, by which time the panel has shrunk to 0, so a close
  // started by mistake would show here.
  play(rt, 0.6f);
  EXPECT_FLOAT_EQ(panelScale(rt), 1.f);
  EXPECT_TRUE(buttonOf(rt, "Next").enabled());

  test_support::tap(rt, {3, -3});
  // Checked before any time passes: the tap itself turns the button off, ahead of the closing
  // movement.
  EXPECT_FALSE(buttonOf(rt, "Next").enabled());
  play(rt, 0.6f);
  EXPECT_NEAR(panelScale(rt), 0.f, 1e-4f);

  // The tap left the button disabled, and hiding the picture by hand gives ActiveNextBtn both
  // things to bring back.
  object(rt, "Next").getComponent<engine::SpriteRenderer>()->setEnabled(false);
  LevelCompleteManager::Instance.get()->ActiveNextBtn();
  EXPECT_TRUE(buttonOf(rt, "Next").enabled());
  EXPECT_TRUE(object(rt, "Next").getComponent<engine::SpriteRenderer>()->enabled());
}

TEST(SpriteScreens, TheDropTargetKeepsOnlyThePlayersItem) {
  struct Case {
    const char* item;
    bool taken;
  };
  // A runtime for each case, so the item taken in the first cannot affect the second.
  for (const Case& c : {Case{"Money", true}, Case{"Stranger", false}}) {
    SCOPED_TRACE(c.item);
    engine::Runtime rt(test_support::gameOptions());
    loadFixture(rt, "coins_drop");
    play(rt, 0.1f);
    engine::GameObject& item = object(rt, c.item);
    // Slightly off the target's own spot (2, 0, 0). A taken item must end exactly there, which
    // tells snapping from merely being left where it was put.
    item.transform().setPosition({2.2f, 0.1f, 0});
    play(rt, 0.1f);
    // A null component means the item has lost its Drag and cannot be dragged away again. The
    // stranger keeps its own.
    EXPECT_EQ(item.getComponent("Drag") == nullptr, c.taken);
    EXPECT_EQ(object(rt, "indicatior").getComponent<engine::SpriteRenderer>()->enabled(), !c.taken);
    EXPECT_EQ(object(rt, "Hit_03").getComponent<engine::ParticleSystem>()->isPlaying(), c.taken);
    if (c.taken) {
      EXPECT_EQ(item.transform().position(), (engine::Vec3{2, 0, 0}));
      EXPECT_EQ(object(rt, "Hit_03").transform().position(), (engine::Vec3{2, 0, 0}));
      EXPECT_EQ(item.getComponent<engine::SpriteRenderer>()->sortingOrder, 3);
      EXPECT_EQ(item.transform().localScale(), (engine::Vec3{0.8f, 0.8f, 0.8f}));
    }
    play(rt, 2.2f);
    float arrowX = object(rt, "Arrow/nxt.png2").transform().localPosition().x;
    // The same 2.2 s pass in both cases, so 3 for the stranger shows that the arrow was not sent
    // in, not that it was late.
    EXPECT_NEAR(arrowX, c.taken ? -5.584f : 3.f, 1e-3f);
  }
}
