// Pulling copies out of an item list with a swipe and dropping them into the slot on the
// character: which swipes make a copy, the strict drop rectangle, the miss that falls away,
// and a second item replacing the first.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "interaction/Drag_Item.h"
#include "support/Pointer.h"

using engine::Vec2;
using engine::Vec3;
using namespace test_support;

namespace {

// Loads the item list and the character for one drag. The members rely on their order: the runtime
// is built first, and the raw pointers point into its scene, so they are good only as long as it
// lives.
struct ListScene {
  engine::Runtime rt{gameOptions()};
  Drag_Item* item = nullptr;
  engine::GameObject* neck = nullptr;
  // Window pixel of the item's centre, read once; later swipes start there too, which holds only
  // while the list has not scrolled.
  Vec2 itemPixel;

  ListScene() {
    loadFixture(rt, "drag_necklace_list");
    item = rt.findByPath("UI/List/Content/Pendant")->getComponent<Drag_Item>();
    neck = rt.findByPath("Character/Neck");
    rt.tick(kFrame);
    // The layout has to be current before the item's screen centre is read from it.
    rt.system<engine::UiSystem>()->layout();
    itemPixel = item->gameObject().getComponent<engine::UiRect>()->screenCenter();
  }

  // Presses the item and moves the finger by `swipe` window pixels (y up) in one frame.
  void swipe(Vec2 swipe) {
    // The press gets a frame of its own, so the move arrives as a drag from the item. The finger
    // stays down afterwards, ready for dropAt.
    pressPixel(rt, itemPixel);
    rt.tick(kFrame);
    // Window y grows downwards, so an upward swipe of 100 from y 400 ends at y 300.
    movePixel(rt, {itemPixel.x + swipe.x, itemPixel.y - swipe.y});
    rt.tick(kFrame);
  }
  void dropAt(Vec2 world) {
    fingerTo(rt, world);
    fingerUp(rt, world);
  }
  engine::ScrollView& list() {
    return *rt.findByPath("UI/List")->getComponent<engine::ScrollView>();
  }
};

TEST(Drag_Item, SwipesMakeCopiesAndOnlyDropsStrictlyInsideTheSlotLand) {
  enum Flag { None, Up, Down };
  struct Case {
    const char* story;
    Flag flag;
    Vec2 swipe;  // window pixels, y up; the screen is 720 high, a quarter is 180
    Vec2 drop;   // world
    bool copied;
    bool landed;
  };
  // Sideways is measured from the vertical: {70, 100} leans about 35 degrees and is refused, {10,
  // 100} about 6 and passes. An up list copies below the quarter, a down list only beyond it: 200
  // passes 180, 100 does not.
  const Case cases[] = {
      {"up list, short upward swipe", Up, {10, 100}, {0, 1}, true, true},
      {"up list, swipe up beyond a quarter", Up, {0, 200}, {0, 1}, false, false},
      {"up list, swipe more sideways than 30 degrees", Up, {70, 100}, {0, 1}, false, false},
      {"down list, short downward swipe", Down, {0, -100}, {0, 1}, false, false},
      {"down list, swipe down beyond a quarter", Down, {20, -200}, {0, 1}, true, true},
      {"list with no direction", None, {0, 100}, {0, 1}, false, false},
      {"dropped on the lower edge of the rectangle", Up, {0, 100}, {0.5f, 0}, true, false},
      {"dropped beside the rectangle", Up, {0, 100}, {-4, 1}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    ListScene s;
    s.item->up = c.flag == Up;
    s.item->down = c.flag == Down;
    s.swipe(c.swipe);
    // Held separately because the drop clears the item's own reference; this one still tells
    // whether the copy exists.
    engine::Ref<engine::GameObject> copy = s.item->move;
    EXPECT_EQ(static_cast<bool>(copy), c.copied);
    if (!copy) {
      EXPECT_TRUE(s.list().enabled());
      continue;
    }
    EXPECT_FALSE(s.list().enabled()) << "the list must hold still under the finger";
    s.dropAt(c.drop);
    EXPECT_TRUE(s.list().enabled());
    EXPECT_FALSE(s.item->move);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().parent() == &s.neck->transform(), c.landed);
    if (c.landed) {
      EXPECT_EQ(copy->transform().localPosition(), (Vec3{0, 0.1f, 0}));
      EXPECT_EQ(copy->getComponent<engine::SpriteRenderer>()->sortingOrder, 30);
      EXPECT_EQ(copy->transform().localScale(), (Vec3{0.8f, 0.8f, 1}));
      // Well past the 65 frames by which a missed copy has gone.
      s.rt.runFrames(120);
      EXPECT_TRUE(copy) << "a landed copy stays";
    } else {
      EXPECT_NE(copy->getComponent<engine::Rigidbody>(), nullptr);
      EXPECT_EQ(copy->transform().localScale(), (Vec3{0.3f, 0.3f, 0}));
      float y = copy->transform().position().y;
      // Still there after 50 frames and gone after 65: the two checks bracket the removal without
      // pinning it to one frame.
      s.rt.runFrames(50);
      ASSERT_TRUE(copy);
      EXPECT_LT(copy->transform().position().y, y) << "a miss falls away";
      s.rt.runFrames(15);
      EXPECT_FALSE(copy) << "a miss is gone a second after the drop";
    }
  }
}

TEST(Drag_Item, SecondItemDroppedOnTheSlotReplacesTheFirst) {
  ListScene s;
  engine::ParticleSystem& sparkles =
      *s.rt.findByPath("Sparkles")->getComponent<engine::ParticleSystem>();
  s.swipe({0, 100});
  engine::Ref<engine::GameObject> first = s.item->move;
  s.dropAt({0, 1});
  EXPECT_TRUE(sparkles.isPlaying());
  // Silenced here, so that playing at the end can only come from the second drop.
  sparkles.stop(true);

  s.swipe({0, 100});
  engine::Ref<engine::GameObject> second = s.item->move;
  ASSERT_TRUE(second);
  EXPECT_NE(first.get(), second.get());
  // Another point inside the rectangle than the first drop used.
  s.dropAt({1, 2});
  // The replaced copy is checked a frame later, when its removal has gone through.
  s.rt.tick(kFrame);
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  ASSERT_EQ(s.neck->transform().childCount(), 1);
  EXPECT_EQ(s.neck->transform().child(0), &second->transform());
  EXPECT_TRUE(sparkles.isPlaying());
}

}  // namespace
