// Sprite buttons of a row of choices: each passes its own number with its message, and a
// button without a number sends its message bare.
#include <gtest/gtest.h>

#include "CoreTestComponents.h"
#include "support/Pointer.h"

namespace {

TEST(SpriteButton, AChoiceButtonPassesItsNumberWithItsMessage) {
  engine::Runtime rt(test_support::coreOptions());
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
  auto tap = [&](engine::Vec2 at) { test_support::tap(rt, at); };
  auto& counter = *rt.findByPath("Counter")->getComponent<TestCounter>();

  tap({-2, 0});
  tap({-2, 0});
  EXPECT_EQ(counter.lastInt, 4);
  tap({2, 0});
  EXPECT_EQ(counter.calls, 1);
  EXPECT_EQ(counter.lastInt, 4);
}

}  // namespace
