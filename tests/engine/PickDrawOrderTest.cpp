// The pointer takes what is drawn on top: for overlapping items the object that gets the
// press is the one the renderer drew last at that point, whatever their depth, order in layer
// or place in the hierarchy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "support/Pointer.h"

using nlohmann::json;

namespace {

std::vector<std::string>& presses() {
  static std::vector<std::string> p;
  return p;
}

class TestPickProbe : public engine::Behaviour {
 protected:
  void OnMouseDown() override { presses().push_back(gameObject().name); }
};
SALON_COMPONENT(TestPickProbe);

// A 2x2 square at (x, 0, z) that draws, can be pressed, and records its presses.
json item(const std::string& name, const char* art, float x, float z, int order = 0,
          json children = json::array()) {
  return {{"name", name},
          {"transform", {{"position", {x, 0, z}}}},
          {"components", json::array({{{"type", "SpriteRenderer"},
                                       {"sprite", art},
                                       {"size", {2, 2}},
                                       {"sortingOrder", order}},
                                      {{"type", "BoxCollider2D"}, {"size", {2, 2}}},
                                      {{"type", "TestPickProbe"}}})},
          {"children", children}};
}

// An object that only holds others (no drawing, no collider).
json holder(const std::string& name, json children) {
  return {{"name", name}, {"children", children}};
}

TEST(PickDrawOrder, ThePressGoesToTheItemDrawnOnTop) {
  struct Case {
    const char* name;
    json objects;
  };
  const Case cases[] = {
      {"same key, the first nearer the camera",
       {item("A", "art/red.svg", 0, -1), item("B", "art/green.svg", 0.5f, 0)}},
      {"same key, the second nearer the camera",
       {item("A", "art/red.svg", 0, 0), item("B", "art/green.svg", 0.5f, -1)}},
      {"a higher order in layer, further from the camera",
       {item("A", "art/red.svg", 0, 3, 2), item("B", "art/green.svg", 0.5f, -3, 1)}},
      {"a child after its parent",
       {item("A", "art/red.svg", 0, 0, 0, json::array({item("B", "art/green.svg", 0.5f, 1)}))}},
      {"a later root after a deeper earlier one",
       {holder("R1", json::array({holder("X", json::array({item("A", "art/red.svg", 0, -2)}))})),
        item("B", "art/green.svg", 0.5f, 0)}},
      {"an earlier sibling with a higher order",
       {holder("R", json::array({item("A", "art/red.svg", 0, 0, 1),
                                 item("B", "art/green.svg", 0.5f, -1, 0)}))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime::Options o = test_support::fixtureOptions("assets_render");
    o.render = true;
    o.headless = true;
    o.width = 640;
    o.height = 360;
    engine::Runtime rt(o);
    rt.loadSceneDocument({{"objects", c.objects}}, "overlap");
    rt.tick(test_support::kFrame);

    auto drawn = rt.system<engine::Renderer>()->drawnObjects();
    ASSERT_EQ(drawn.size(), 2u);
    const std::string top = drawn.back()->name;
    // The picture agrees: the overlap shows the colour of the item drawn last.
    auto shot = rt.system<engine::Renderer>()->capture();
    engine::Vec2 at = engine::Screen::worldToScreen({0.25f, 0});
    std::size_t i = (std::size_t(at.y) * std::size_t(shot.width) + std::size_t(at.x)) * 3;
    EXPECT_EQ(shot.rgb.at(i + 1) > shot.rgb.at(i), top == "B") << "drawn last: " << top;

    presses().clear();
    test_support::tapPixel(rt, at);
    EXPECT_EQ(presses(), std::vector<std::string>{top});
  }
}

}  // namespace
