// Tools dragged with one finger: grab offset, snap-back to the tool's own grab position, and
// a tool whose dragging is taken away while held.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "interaction/Drag.h"
#include "support/Pointer.h"

using engine::Vec2;
using engine::Vec3;
using namespace test_support;

namespace {

// Each test builds its own runtime, places draggable objects in it, plays a finger over them and
// compares the positions that result. The tool helper gives an object a 1.5 by 1.5 box, so a press
// has to land within 0.75 units of its centre on both axes, and a Drag that does the moving. Every
// test ticks one frame after building its objects and before the first press.
engine::GameObject& tool(engine::Runtime& rt, const char* name, Vec3 at) {
  engine::GameObject& o = rt.createObject(name);
  o.transform().setPosition(at);
  o.addComponent<engine::BoxCollider2D>().setSize({1.5f, 1.5f});
  o.addComponent<Drag>();
  return o;
}

// x and y may be off by 1e-4, but z is held to float equality, because a drag across the plane
// must leave a tool's depth alone.
void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(Drag, EachToolSpringsBackToItsOwnGrabPosition) {
  engine::Runtime rt(gameOptions());
  engine::GameObject& comb = tool(rt, "Comb", {-4, -3, 0.5f});
  engine::GameObject& dryer = tool(rt, "Dryer", {4, -3, 1});
  rt.tick(kFrame);

  // The press is on the comb's exact centre, so the grab offset is zero and the comb ends up at
  // the finger's own point.
  fingerDown(rt, {-4, -3});
  fingerTo(rt, {0, 1});
  expectNear(comb.transform().position(), {0, 1, 0.5f});
  fingerUp(rt, {0, 1});
  expectNear(comb.transform().position(), {-4, -3, 0.5f});

  fingerDown(rt, {4, -3});
  fingerTo(rt, {1, 2});
  fingerUp(rt, {1, 2});
  expectNear(dryer.transform().position(), {4, -3, 1});
  expectNear(comb.transform().position(), {-4, -3, 0.5f});
  // GameManager holds a single grab position, so the second drag has replaced the comb's with the
  // dryer's, z included.
  expectNear(GameManager::Instance().is_old_position, {4, -3, 1});
}

TEST(Drag, OffCentreGrabKeepsTheFingerOnTheSameSpotOfTheTool) {
  engine::Runtime rt(gameOptions());
  engine::GameObject& brush = tool(rt, "Brush", {2, 0, 0});
  rt.tick(kFrame);

  Drag& drag = *brush.getComponent<Drag>();
  int downs = 0, moves = 0, ups = 0;
  drag.ActionDownEvent.add([&] { ++downs; });
  int moveListener = drag.ActionMoveEvent.add([&] { ++moves; });
  drag.ActionUpEvent.add([&] { ++ups; });

  press(rt, {2.5f, -0.4f});  // near the brush's lower right corner
  rt.tick(kFrame);
  // The offset is tool minus finger at the press: 2 - 2.5 = -0.5 and 0 - (-0.4) = 0.4. It is read
  // after the tick because the press is only handled in that frame.
  Vec3 grip = drag.offset;
  for (Vec2 finger : {Vec2{1, 1}, Vec2{-2, 3}, Vec2{-6, -4}}) {
    fingerTo(rt, finger);
    Vec3 p = brush.transform().position();
    EXPECT_NEAR(p.x - finger.x, grip.x, 1e-3f);
    EXPECT_NEAR(p.y - finger.y, grip.y, 1e-3f);
  }
  EXPECT_NEAR(grip.x, -0.5f, 1e-2f);
  EXPECT_NEAR(grip.y, 0.4f, 1e-2f);

  // The drag goes on for one more move and the release, so the count of 3 shows that removal works
  // in the middle of a hold.
  drag.ActionMoveEvent.remove(moveListener);
  fingerTo(rt, {0, 0});
  fingerUp(rt, {0, 0});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(moves, 3) << "one per held frame, none after the listener left";
  EXPECT_EQ(ups, 1);
}

TEST(Drag, ToolWhoseDragIsDestroyedWhileHeldStaysWhereTheControllerPutsIt) {
  engine::Runtime rt(gameOptions());
  engine::GameObject& scissors = tool(rt, "Scissors", {-3, -3, 0});
  rt.tick(kFrame);
  fingerDown(rt, {-3, -3});
  fingerTo(rt, {0, 2});

  // The step ends while the tool is held: the controller takes dragging away (gone at the
  // end of the frame) and parks the tool.
  rt.destroy(scissors.getComponent<Drag>());
  rt.tick(kFrame);
  ASSERT_EQ(scissors.getComponent<Drag>(), nullptr);
  scissors.transform().setPosition({1, 1, 0});
  // The finger is still down here. Neither following it to {3, 3} nor springing back to {-3, -3}
  // is allowed once the Drag is gone.
  fingerTo(rt, {3, 3});
  fingerUp(rt, {3, 3});
  expectNear(scissors.transform().position(), {1, 1, 0});
}

}  // namespace
