// The UI canvas without drawing: anchored layout, hit testing through canvases, buttons
// pressed through the input queue, grid layout and scroll views.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/Pointer.h"

using engine::Vec2;
using nlohmann::json;

// Counts the clicks the scene's buttons send it.
class UiTestClicks : public engine::Behaviour {
 public:
  // Both fields are public because the tests read them straight after a tap. plays counts the
  // clicks of every button wired to OnPlay, so a test with several buttons compares running
  // totals, not one count per button.
  int plays = 0;
  std::string last;
  // The strings are the names that the "method" entries of onClick use in the scene JSON below, so
  // a renamed string has to change there as well. OnPick takes a std::string, which the button
  // fills from the "arg" entry of its onClick.
  void methods(engine::Methods& m) override {
    m("OnPlay", &UiTestClicks::OnPlay);
    m("OnPick", &UiTestClicks::OnPick);
  }
  void OnPlay() { ++plays; }
  void OnPick(std::string what) { last = what; }
};
// Scenes create the component by the type string "UiTestClicks", the same spelling as the class
// name passed here.
SALON_COMPONENT(UiTestClicks);

namespace {

using test_support::kFrame;

engine::Runtime::Options quiet() {
  engine::Runtime::Options o;
  o.assetsDir = std::filesystem::path(SALON_SOURCE_DIR) / "tests" / "fixtures" / "assets_render";
  return o;
}

// Builds the JSON of one UiRect. With the defaults the item is centred: both anchors and the pivot
// sit at 0.5, so `at` is the offset of its centre from the centre of its parent and `size` is its
// full size. Where the two anchors differ on an axis, `size` is added to the stretched span
// instead, so it may be negative.
json rect(Vec2 size, Vec2 at = {0, 0}, Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f},
          Vec2 pivot = {0.5f, 0.5f}) {
  return {{"type", "UiRect"},
          {"anchorMin", {anchorMin.x, anchorMin.y}},
          {"anchorMax", {anchorMax.x, anchorMax.y}},
          {"pivot", {pivot.x, pivot.y}},
          {"anchoredPosition", {at.x, at.y}},
          {"sizeDelta", {size.x, size.y}}};
}

// Both components and children must be JSON arrays. Callers spell out json::array because nlohmann
// turns a bare brace list into an object when each element is a pair that starts with a string.
json item(const std::string& name, json components, json children = json::array()) {
  return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

json canvas(const std::string& name, int order, json children) {
  return item(name, json::array({{{"type", "Canvas"}, {"sortingOrder", order}}}),
              std::move(children));
}

// Window pixel of a canvas point.
Vec2 px(Vec2 canvasPoint) {
  // Input events and UiSystem::hit take window pixels, while the tests state their points in
  // canvas units with y up, so each point passes through here first.
  return engine::Screen::canvasToScreen(canvasPoint);
}

void tap(engine::Runtime& rt, Vec2 canvasPoint) {
  test_support::tapPixel(rt, px(canvasPoint));
}

// Gives the name of the topmost object hit, or an empty string when the point hits nothing, so a
// miss can be compared like any other result.
std::string hitName(engine::Runtime& rt, Vec2 canvasPoint) {
  engine::GameObject* o = rt.system<engine::UiSystem>()->hit(px(canvasPoint));
  return o ? o->name : "";
}

TEST(Ui, ButtonClicksOnReleaseOverItAndOnlyWhenInteractable) {
  engine::Runtime rt(quiet());
  json play = {{"type", "Button"},
               {"onClick", json::array({{{"target", "@Game"}, {"method", "OnPlay"}}})}};
  json locked = {{"type", "Button"},
                 {"interactable", false},
                 {"onClick", json::array({{{"target", "@Game"}, {"method", "OnPlay"}}})}};
  json label = item("Label", json::array({rect({300, 100}), {{"type", "Text"}, {"text", "Play"}}}));
  rt.loadSceneDocument(
      {{"objects",
        json::array(
            {item("Game", json::array({{{"type", "UiTestClicks"}}})),
             canvas("Menu", 0,
                    json::array(
                        {item("Panel", json::array({rect({1920, 1080}), {{"type", "Image"}}})),
                         item("Play",
                              json::array({rect({300, 100}, {0, 0}), {{"type", "Image"}}, play}),
                              json::array({label})),
                         item("Locked", json::array({rect({300, 100}, {0, -300}),
                                                     {{"type", "Image"}},
                                                     locked}))}))})}},
      "menu");
  auto* game = rt.findByPath("Game")->getComponent<UiTestClicks>();
  const Vec2 playAt{960, 540}, lockedAt{960, 240};

  // The label lets the pointer through to its button; the panel is under everything.
  EXPECT_EQ(hitName(rt, playAt), "Play");
  EXPECT_EQ(hitName(rt, {100, 100}), "Panel");

  tap(rt, playAt);
  EXPECT_EQ(game->plays, 1);

  // Pressed and dragged away before letting go: no click.
  test_support::pressPixel(rt, px(playAt));
  rt.tick(kFrame);
  auto* button = rt.findByPath("Menu/Play")->getComponent<engine::Button>();
  EXPECT_TRUE(button->pressed());
  // While held it shrinks: its edge is no longer under the pointer.
  EXPECT_EQ(hitName(rt, playAt + Vec2{145, 0}), "Panel");
  test_support::movePixel(rt, px({500, 900}));
  test_support::releasePixel(rt, px({500, 900}));
  rt.tick(kFrame);
  EXPECT_EQ(game->plays, 1);
  EXPECT_EQ(hitName(rt, playAt + Vec2{145, 0}), "Play");

  tap(rt, lockedAt);
  EXPECT_EQ(game->plays, 1);
  rt.findByPath("Menu/Locked")->sendMessage("setInteractable", true);
  tap(rt, lockedAt);
  EXPECT_EQ(game->plays, 2);

  // A hidden button is neither hit nor clicked.
  rt.findByPath("Menu/Play")->setActive(false);
  EXPECT_EQ(hitName(rt, playAt), "Panel");
  tap(rt, playAt);
  EXPECT_EQ(game->plays, 2);
}

// On each axis the size is sizeDelta plus the anchor span times the canvas size, and the pivot
// lands at the matching fraction of that span, moved by the anchored position. For "stretched
// across the bottom" the width is 1920 - 40 = 1880, the pivot x is 0.5 * 1920 = 960, and the left
// edge is 960 - 0.5 * 1880 = 20.
TEST(Ui, AnchoredLayoutPlacesItemsInTheCanvas) {
  const struct {
    const char* name;
    Vec2 size, at, anchorMin, anchorMax, pivot;
    engine::Rect expected;  // canvas pixels: lower-left corner and size
  } cases[] = {
      // clang-format off
      //  name                                  size          at          anchorMin  anchorMax  pivot       expected
      {"centred",                               {200, 100},   {0, 0},     {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {860, 490, 200, 100}},
      {"offset from the centre",                {200, 100},   {100, -50}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {960, 440, 200, 100}},
      {"upper-left corner, pivot there too",    {200, 100},   {20, -20},  {0, 1},     {0, 1},     {0, 1},     {20, 960, 200, 100}},
      {"stretched across the bottom",           {-40, 120},   {0, 0},     {0, 0},     {1, 0},     {.5f, 0},   {20, 0, 1880, 120}},
      {"stretched everywhere with a margin",    {-100, -100}, {0, 0},     {0, 0},     {1, 1},     {.5f, .5f}, {50, 50, 1820, 980}},
      {"stretched, shrunk towards its pivot",   {-100, -100}, {0, 0},     {0, 0},     {1, 1},     {0, 0},     {0, 0, 1820, 980}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt(quiet());
    rt.loadSceneDocument(
        {{"objects",
          json::array({canvas("C", 0,
                              json::array({item("Box", json::array({rect(c.size, c.at, c.anchorMin,
                                                                         c.anchorMax, c.pivot),
                                                                    {{"type", "Image"}}}))}))})}},
        "layout");
    auto* ui = rt.system<engine::UiSystem>();
    // No tick has run since the scene was loaded, so the layout is asked for explicitly before the
    // rectangle is read.
    ui->layout();
    auto* box = rt.findByPath("C/Box")->getComponent<engine::UiRect>();
    // rectMin is in the item's own space; canvasMatrix carries it to canvas pixels. The boxes here
    // are neither turned nor scaled, so the result is the lower-left corner and rectSize can be
    // compared directly.
    Vec2 lowerLeft = box->canvasMatrix().apply(box->rectMin());
    EXPECT_NEAR(lowerLeft.x, c.expected.x, 0.01);
    EXPECT_NEAR(lowerLeft.y, c.expected.y, 0.01);
    EXPECT_NEAR(box->rectSize().x, c.expected.w, 0.01);
    EXPECT_NEAR(box->rectSize().y, c.expected.h, 0.01);
    // Two pixels inside and two outside the same corner pin the hit area to the drawn rectangle.
    // The canvas has no image of its own, so the outside point hits nothing.
    EXPECT_EQ(hitName(rt, {c.expected.x + 2, c.expected.y + 2}), "Box");
    EXPECT_EQ(hitName(rt, {c.expected.x - 2, c.expected.y - 2}), "");
  }
}

TEST(Ui, TheTransformMovesScalesAndTurnsAnItem) {
  engine::Runtime rt(quiet());
  rt.loadSceneDocument(
      {{"objects",
        json::array({canvas("C", 0,
                            json::array({item("Star", json::array({rect({100, 100}, {-400, 0}),
                                                                   {{"type", "Image"}}}))}))})}},
      "moves");
  engine::Transform& t = rt.findByPath("C/Star")->transform();
  auto* star = rt.findByPath("C/Star")->getComponent<engine::UiRect>();
  // The scene's anchored position is the Transform's local position.
  EXPECT_EQ(t.localPosition().xy(), (Vec2{-400, 0}));
  EXPECT_EQ(hitName(rt, {560, 540}), "Star");

  // A move tween writes the Transform; the item goes with it.
  t.setLocalPosition({300, 200, 0});
  EXPECT_EQ(star->anchoredPosition(), (Vec2{300, 200}));
  EXPECT_EQ(hitName(rt, {1260, 740}), "Star");
  EXPECT_EQ(hitName(rt, {560, 540}), "");

  t.setLocalScale({2, 2, 1});
  EXPECT_EQ(hitName(rt, {1260 + 90, 740}), "Star");
  t.setLocalScale({1, 1, 1});
  t.setLocalEulerAngles({0, 0, 45});
  EXPECT_EQ(hitName(rt, {1260 + 65, 740}), "Star") << "a turned square reaches out to its corner";
  EXPECT_EQ(hitName(rt, {1260 + 45, 740 + 45}), "");

  // Scaled away to nothing (a pop-up that scales in and out), it takes no taps at all.
  t.setLocalEulerAngles({0, 0, 0});
  t.setLocalScale({0, 0, 0});
  EXPECT_EQ(hitName(rt, {1260, 740}), "");
}

TEST(Ui, CopiesOfASwitchedOffTemplateKeepItsLayout) {
  engine::Runtime rt(quiet());
  json tmpl = item("Tile", json::array({rect({300, 340})}),
                   json::array({item("Name", json::array({rect({200, 60}, {0, -110})}))}));
  tmpl["active"] = false;
  rt.loadSceneDocument({{"objects", json::array({canvas("C", 0, json::array({tmpl}))})}}, "copies");
  engine::GameObject& tile = *rt.findByPath("C/Tile");
  engine::GameObject* copy = rt.instantiate(tile, &rt.findByPath("C")->transform());
  copy->setActive(true);
  // The template never woke, so its children still stand where the scene put them; so do the
  // copies'.
  EXPECT_EQ(copy->transform().children().at(0)->localPosition().xy(), (Vec2{0, -110}));
  // A copy of an awake item starts from where it is now.
  copy->transform().children().at(0)->setLocalPosition({5, 6, 0});
  engine::GameObject* second = rt.instantiate(*copy, &rt.findByPath("C")->transform());
  EXPECT_EQ(second->transform().children().at(0)->localPosition().xy(), (Vec2{5, 6}));
}

TEST(Ui, CanvasesStackBySortingOrder) {
  engine::Runtime rt(quiet());
  // Each panel fills its whole canvas, so the two overlap at the tested point and only the
  // stacking decides which one is hit.
  auto full = [](const char* name) {
    return item(name, json::array({rect({1920, 1080}), {{"type", "Image"}}}));
  };
  rt.loadSceneDocument(
      {{"objects", json::array({canvas("PopUp", 5, json::array({full("PopUpPanel")})),
                                canvas("Game", 1, json::array({full("GamePanel")}))})}},
      "stack");
  EXPECT_EQ(hitName(rt, {960, 540}), "PopUpPanel");
  // PopUp drops from 5 to 0, below Game's 1. The next hit must already see the new order, as
  // nothing is ticked or laid out in between.
  rt.findByPath("PopUp")->getComponent<engine::Canvas>()->sortingOrder = 0;
  EXPECT_EQ(hitName(rt, {960, 540}), "GamePanel");
  rt.findByPath("Game")->setActive(false);
  EXPECT_EQ(hitName(rt, {960, 540}), "PopUpPanel");
}

// The tiles' own 10x10 size matches none of the grids' cells, so the positions the tests expect
// can only follow from cellSize. With buttons on, each tile sends its own text to Game's OnPick:
// the object is named "Tile3" but the argument is "tile3", in lower case.
json tiles(int count, bool buttons) {
  json list = json::array();
  for (int i = 0; i < count; ++i) {
    json comps = json::array({rect({10, 10}), {{"type", "Image"}}});
    if (buttons)
      comps.push_back({{"type", "Button"},
                       {"onClick", json::array({{{"target", "@Game"},
                                                 {"method", "OnPick"},
                                                 {"arg", "tile" + std::to_string(i)}}})}});
    list.push_back(item("Tile" + std::to_string(i), comps));
  }
  return list;
}

TEST(Ui, GridLayoutPlacesActiveChildrenRowByRow) {
  engine::Runtime rt(quiet());
  // Three columns of 100 with two gaps of 20 fill the width of 340 exactly. The height starts at 0
  // and is set by the layout from the number of rows.
  json grid = item("Grid",
                   json::array({rect({340, 0}, {0, 0}, {0, 1}, {0, 1}, {0, 1}),
                                {{"type", "GridLayout"},
                                 {"cellSize", {100, 80}},
                                 {"spacing", {20, 10}},
                                 {"columns", 3}}}),
                   tiles(5, false));
  rt.loadSceneDocument({{"objects", json::array({canvas("C", 0, json::array({grid}))})}}, "grid");
  auto* ui = rt.system<engine::UiSystem>();
  ui->layout();
  auto centreOf = [&](const char* path) {
    return rt.findByPath(path)->getComponent<engine::UiRect>()->canvasCenter();
  };
  // The grid hangs from the canvas's upper-left corner: row 0 is 1080..1000, row 1 990..910.
  EXPECT_EQ(centreOf("C/Grid/Tile0"), (Vec2{50, 1040}));
  // Column 2 starts at 2 * (100 + 20) = 240, and half a cell more gives 290.
  EXPECT_EQ(centreOf("C/Grid/Tile2"), (Vec2{290, 1040}));
  // The fourth tile wraps to column 0 of the next row, which starts 80 + 10 = 90 below the top:
  // 1080 - 90 - 40 = 950.
  EXPECT_EQ(centreOf("C/Grid/Tile3"), (Vec2{50, 950}));
  // Two rows of 80 and one gap of 10.
  EXPECT_EQ(rt.findByPath("C/Grid")->getComponent<engine::UiRect>()->rectSize().y, 170);

  // A hidden tile leaves no gap.
  rt.findByPath("C/Grid/Tile1")->setActive(false);
  // Positions are worked out again here. Tile2 moves up to column 1, centred at 120 + 50 = 170,
  // and Tile4 is now the fourth active child, so it opens the second row.
  ui->layout();
  EXPECT_EQ(centreOf("C/Grid/Tile2"), (Vec2{170, 1040}));
  EXPECT_EQ(centreOf("C/Grid/Tile4"), (Vec2{50, 950}));
}

TEST(Ui, ScrollViewFollowsTheDragWithinItsContentAndClipsIt) {
  engine::Runtime rt(quiet());
  // A 400x400 view over a column of ten 400x100 tiles, the view's top at canvas y 740.
  json content =
      item("Content",
           json::array({rect({400, 0}, {0, 0}, {0, 1}, {0, 1}, {0, 1}),
                        {{"type", "GridLayout"}, {"cellSize", {400, 100}}, {"columns", 1}}}),
           tiles(10, true));
  json view = item(
      "List",
      json::array(
          {rect({400, 400}),
           {{"type", "Image"}},
           {{"type", "ScrollView"}, {"content", "@Menu/List/Content#UiRect"}, {"inertia", false}}}),
      json::array({content}));
  rt.loadSceneDocument(
      {{"objects", json::array({item("Game", json::array({{{"type", "UiTestClicks"}}})),
                                canvas("Menu", 0, json::array({view}))})}},
      "list");
  auto* game = rt.findByPath("Game")->getComponent<UiTestClicks>();
  auto* list = rt.findByPath("Menu/List")->getComponent<engine::ScrollView>();
  auto drag = [&](Vec2 from, Vec2 to) { test_support::dragPixel(rt, px(from), px(to), 4); };

  EXPECT_EQ(hitName(rt, {960, 690}), "Tile0");
  EXPECT_EQ(hitName(rt, {960, 290}), "") << "tile 4 lies below the view: cut off";
  tap(rt, {960, 690});
  EXPECT_EQ(game->last, "tile0");

  // Dragging up from a tile scrolls the list and presses nothing.
  game->last.clear();
  drag({960, 500}, {960, 700});
  EXPECT_EQ(game->last, "");
  EXPECT_EQ(hitName(rt, {960, 690}), "Tile2");

  // The list stops at its last tile.
  drag({960, 400}, {960, 1000});
  drag({960, 400}, {960, 1000});
  EXPECT_EQ(hitName(rt, {960, 390}), "Tile9");
  EXPECT_EQ(hitName(rt, {960, 690}), "Tile6");

  // And at its first, however far it is pulled down.
  drag({960, 700}, {960, 0});
  drag({960, 700}, {960, 0});
  EXPECT_EQ(hitName(rt, {960, 690}), "Tile0");

  // Off, it does not move (the lists do that while an item is dragged out).
  list->setEnabled(false);
  drag({960, 500}, {960, 700});
  EXPECT_EQ(hitName(rt, {960, 690}), "Tile0");
  list->setEnabled(true);

  list->scrollTo(*rt.findByPath("Menu/List/Content/Tile5"));
  EXPECT_EQ(hitName(rt, {960, 540}), "Tile5");
}

}  // namespace

// Column counts and cell sizes come from scene data: the extremes lay out without overflow.
TEST(Ui, GridLayoutTakesExtremeColumnsAndCellSizes) {
  struct Case {
    int columns;
    Vec2 cellSize;
  };
  // In the second case the width of 1e30 over a cell of 1e-30 is 1e60, past the float limit of
  // about 3.4e38. Converting such a value to int is undefined in C++, so the column count has to
  // be bounded before the conversion.
  const Case cases[] = {
      {std::numeric_limits<int>::max(), {100, 80}},  // as many columns as an int holds
      {0, {1e-30f, 1e-30f}},                         // automatic columns: the width over nothing
      {0, {-1e30f, 10}},                             // a negative cell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    engine::Runtime rt(quiet());
    json grid = item("Grid",
                     json::array({rect({1e30f, 0}, {0, 0}, {0, 1}, {0, 1}, {0, 1}),
                                  {{"type", "GridLayout"},
                                   {"cellSize", {c.cellSize.x, c.cellSize.y}},
                                   {"columns", c.columns}}}),
                     tiles(3, false));
    rt.loadSceneDocument({{"objects", json::array({canvas("C", 0, json::array({grid}))})}}, "grid");
    rt.system<engine::UiSystem>()->layout();
    // Three tiles always make one row here: the first and the last share a height.
    EXPECT_EQ(rt.findByPath("C/Grid/Tile0")->getComponent<engine::UiRect>()->canvasCenter().y,
              rt.findByPath("C/Grid/Tile2")->getComponent<engine::UiRect>()->canvasCenter().y);
  }
}

// Cells, gaps or padding near the largest float once overflowed the cell positions to
// infinity; the grid holds them to what it can lay out (check-scenes reports such values).
TEST(Ui, GridLayoutKeepsCellPositionsFiniteForHugeValues) {
  struct Case {
    const char* name;
    Vec2 cellSize, spacing, padding;
  };
  const Case cases[] = {
      {"cells", {3e38f, 3e38f}, {0, 0}, {0, 0}},
      {"gaps", {100, 100}, {3e38f, 3e38f}, {0, 0}},
      {"padding", {100, 100}, {0, 0}, {3e38f, 3e38f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt(quiet());
    json grid = item("Grid",
                     json::array({rect({400, 400}),
                                  {{"type", "GridLayout"},
                                   {"cellSize", {c.cellSize.x, c.cellSize.y}},
                                   {"spacing", {c.spacing.x, c.spacing.y}},
                                   {"padding", {c.padding.x, c.padding.y}},
                                   {"columns", 1}}}),
                     tiles(3, false));
    rt.loadSceneDocument({{"objects", json::array({canvas("C", 0, json::array({grid}))})}}, "grid");
    rt.system<engine::UiSystem>()->layout();
    for (const char* tile : {"C/Grid/Tile0", "C/Grid/Tile2"}) {
      auto* r = rt.findByPath(tile)->getComponent<engine::UiRect>();
      EXPECT_TRUE(std::isfinite(r->canvasCenter().x) && std::isfinite(r->canvasCenter().y))
          << tile << " at " << r->canvasCenter().x << ", " << r->canvasCenter().y;
      EXPECT_TRUE(std::isfinite(r->rectSize().x) && std::isfinite(r->rectSize().y)) << tile;
    }
  }
}
