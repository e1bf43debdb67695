// Sprite buttons of a row of choices: each passes its own number with its message, and a
// button without a number sends its message bare.
#include <gtest/gtest.h>

#include "CoreTestComponents.h"
#include "TestSupport.h"
#include "engine/input/Input.h"

namespace {

using testing_support::pixel;

// Taps two on-screen buttons through real pointer events and reads what reached a TestCounter in
// the same scene. Pointer input goes through the runtime's Input to the collider under it, and the
// button then sends its named message to the target object.
TEST(SpriteButton, AChoiceButtonPassesItsNumberWithItsMessage) {
  engine::Runtime rt(testing_support::coreOptions());
  rt.loadSceneDocument(nlohmann::json::parse(R"({"objects": [
    {"name": "Counter", "components": [{"type": "TestCounter"}]},
    {"name": "Two", "transform": {"position": [-2, 0, 0]}, "components": [
      {"type": "BoxCollider2D", "size": [1, 1]},
      {"type": "SpriteButton", "targetObject": "@Counter", "messageName": "Add", "messageArg": 2}]},
    {"name": "Bare", "transform": {"position": [2, 0, 0]}, "components": [
      {"type": "BoxCollider2D", "size": [1, 1]},
      {"type": "SpriteButton", "targetObject": "@Counter", "messageName": "Tick"}]}
  ]})"),
                       "Buttons");
  rt.tick(1 / 60.f);
  auto* input = rt.system<engine::Input>();
  // Press and release are given a frame each, so the button meets them as two separate changes.
  auto tap = [&](engine::Vec2 at) {
    input->pushPointer(engine::PointerAction::Down, pixel(at));
    rt.tick(1 / 60.f);
    input->pushPointer(engine::PointerAction::Up, pixel(at));
    rt.tick(1 / 60.f);
  };
  auto& counter = *rt.findByPath("Counter")->getComponent<TestCounter>();

  tap({-2, 0});
  tap({-2, 0});
  // Two taps of 2 add up to 4. The bare button later raises calls to 1 and leaves this sum alone.
  EXPECT_EQ(counter.lastInt, 4);
  tap({2, 0});
  EXPECT_EQ(counter.calls, 1);
  EXPECT_EQ(counter.lastInt, 4);
}

}  // namespace
