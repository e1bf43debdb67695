// What the offscreen renderer puts on the screen, checked by pixels: sprite masks, draw order,
// picture sizes, image fills, text placement, sparkles inside UI canvases, capture and
// letterboxing, and that a runtime without drawing opens no video at all.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "platform/Log.h"
#include "support/Pixels.h"

using engine::Vec2;
using nlohmann::json;

namespace {

// Built from the SALON_SOURCE_DIR macro, so the fixtures are found whatever folder the tests are
// started from.
std::filesystem::path assets() {
  return std::filesystem::path(SALON_SOURCE_DIR) / "tests" / "fixtures" / "assets_render";
}

// The default 640 x 360 is 16:9 like the view, so there are no bars to allow for. The canvas is
// 1920 x 1080, so one window pixel covers 3 x 3 canvas pixels, and a world unit (108 canvas
// pixels) is 36 window pixels.
engine::Runtime::Options drawing(int width = 640, int height = 360) {
  engine::Runtime::Options o;
  o.assetsDir = assets();
  o.render = true;
  o.headless = true;
  o.width = width;
  o.height = height;
  return o;
}

using test_support::Rgb;

// Compares channel by channel, leaving room for rounding when half-transparent colours are
// blended: with the default tolerance a red channel of 122 to 134 matches the 128 of kPurple.
// Tests of opaque art mostly compare with == instead.
bool near(Rgb a, Rgb b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// Error lines that contain `text`.
int errorsWith(const platform::log::Capture& capture, std::string_view text) {
  int n = 0;
  // The condition is a bool added to an int, so each matching line adds one. A warning with the
  // same text does not count.
  for (const auto& line : capture.lines())
    n += line.level == platform::log::Level::Error && line.text.find(text) != std::string::npos;
  return n;
}

// The pure colours differ from one another by 255 in at least one channel, so a wrong layer on top
// can't slip through the tolerance of near().
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kBlack{0, 0, 0}, kWhite{255, 255, 255};
// Half-transparent red over blue.
constexpr Rgb kPurple{128, 0, 127};

// One captured frame, read by window pixel or by world point.
class Frame {
 public:
  // The picture is taken once, here. A later tick does not alter it, so a test that changes the
  // scene ticks and then makes a new Frame.
  explicit Frame(engine::Runtime& rt) : shot_(rt.system<engine::Renderer>()->capture()) {}
  Rgb pixel(int x, int y) const {
    // Rows follow each other without padding, three bytes a pixel: in an 800-wide shot, pixel
    // (400, 300) starts at (300 * 800 + 400) * 3 = 721200. at() throws past the end of the buffer,
    // but an x beyond the width would quietly read from the next row.
    std::size_t i = (std::size_t(y) * std::size_t(shot_.width) + std::size_t(x)) * 3;
    return {shot_.rgb.at(i), shot_.rgb.at(i + 1), shot_.rgb.at(i + 2)};
  }
  // Screen's mapping is static and follows the current window size, so points must be read before
  // the window is resized; after that they would be looked up at the wrong pixel of the old shot.
  Rgb world(Vec2 p) const {
    Vec2 s = engine::Screen::worldToScreen(p);
    return pixel(int(s.x), int(s.y));
  }
  // Canvas points run from (0, 0) to (1920, 1080) with y upwards and the centre at (960, 540). In
  // a 640-wide window canvas x 480 becomes pixel column 160.
  Rgb canvas(Vec2 p) const {
    Vec2 s = engine::Screen::canvasToScreen(p);
    return pixel(int(s.x), int(s.y));
  }
  const engine::Renderer::Capture& shot() const { return shot_; }

 private:
  engine::Renderer::Capture shot_;
};

// A size of {0, 0} leaves the picture at its own size, as the coin in the picture size test relies
// on. The position is the sprite's centre: size {2, 2} at x -4 covers -5 to -3.
json sprite(const std::string& name, const std::string& art, Vec2 at, Vec2 size, json extra = {}) {
  json c = {{"type", "SpriteRenderer"}, {"sprite", art}, {"size", {size.x, size.y}}};
  // Extra keys are written over the component's own, so a caller can add a field or replace one of
  // those set above.
  for (auto& [k, v] : extra.items()) c[k] = v;
  return {{"name", name},
          {"transform", {{"position", {at.x, at.y, 0}}}},
          {"components", json::array({c})}};
}

// The white art fills its rectangle, so a spot reveals right up to its edges: size {2, 2} at (-5,
// 0) covers x -6 to -4 and y -1 to 1. A disabled spot is still in the scene and can be switched on
// later.
json mask(const std::string& name, Vec2 at, Vec2 size, bool enabled) {
  return {{"name", name},
          {"tag", "mask"},
          {"transform", {{"position", {at.x, at.y, 0}}}},
          {"components", json::array({{{"type", "SpriteMask"},
                                       {"sprite", "art/white.svg"},
                                       {"size", {size.x, size.y}},
                                       {"enabled", enabled}}})}};
}

// The order of the array is the order of the hierarchy, which settles which of two sprites with
// equal sorting is on top.
json scene(json objects) {
  return {{"objects", std::move(objects)}};
}

// A full-view canvas with one item.
json canvasWith(json item) {
  // The item hangs under the object named Canvas, so tests look it up by a path such as
  // "Canvas/Score".
  return {{"name", "Canvas"},
          {"components", json::array({{{"type", "Canvas"}}})},
          {"children", json::array({std::move(item)})}};
}

TEST(Render, MaskedLookShowsOnlyInsideEnabledMaskSpots) {
  engine::Runtime rt(drawing());
  // A blue wall, a half-transparent red look revealed by mask spots, and a green band that
  // hides wherever a spot is on.
  rt.loadSceneDocument(
      scene(
          json::array({sprite("Wall", "art/blue.svg", {0, 0}, {20, 12}),
                       sprite("NewLook", "art/red.svg", {0, 0}, {20, 12},
                              {{"sortingOrder", 1},
                               {"maskInteraction", "VisibleInsideMask"},
                               {"color", "#FF000080"}}),
                       sprite("Band", "art/green.svg", {0, 3}, {16, 1},
                              {{"sortingOrder", 2}, {"maskInteraction", "VisibleOutsideMask"}}),
                       mask("SpotA", {-5, 0}, {2, 2}, true), mask("SpotB", {-4, 0}, {2, 2}, true),
                       mask("SpotC", {4, 0}, {2, 2}, false), mask("SpotD", {0, 3}, {2, 2}, true)})),
      "masks");
  rt.tick(1 / 60.f);
  {
    Frame f(rt);
    EXPECT_TRUE(near(f.world({-5.7f, 0}), kPurple)) << f.world({-5.7f, 0});
    // Where two spots overlap the look is drawn once, not twice as strong.
    EXPECT_TRUE(near(f.world({-4.5f, 0}), kPurple)) << f.world({-4.5f, 0});
    EXPECT_TRUE(near(f.world({-3.3f, 0}), kPurple)) << f.world({-3.3f, 0});
    EXPECT_TRUE(near(f.world({4, 0}), kBlue)) << "a disabled spot reveals nothing";
    EXPECT_TRUE(near(f.world({0, 0}), kBlue)) << "no spot, no new look";
    // SpotD covers y 2 to 4 around x 0, so here the green band is hidden while the look under it
    // is revealed: half red over the blue wall gives purple, not plain blue.
    EXPECT_TRUE(near(f.world({0, 3}), kPurple)) << "the band hides over a spot";
    EXPECT_TRUE(near(f.world({6, 3}), kGreen)) << "and shows away from spots";
  }

  // The tool moves on: a spot is painted, another wiped off.
  rt.findByPath("SpotC")->getComponent<engine::SpriteMask>()->setEnabled(true);
  // SpotA leaves -5.7 uncovered, but -4.5 is still within SpotB's -5 to -3. Switching one spot off
  // must not wipe what a neighbour reveals.
  rt.findByPath("SpotA")->getComponent<engine::SpriteMask>()->setEnabled(false);
  rt.tick(1 / 60.f);
  Frame f(rt);
  EXPECT_TRUE(near(f.world({4, 0}), kPurple)) << f.world({4, 0});
  EXPECT_TRUE(near(f.world({-5.7f, 0}), kBlue)) << f.world({-5.7f, 0});
  EXPECT_TRUE(near(f.world({-4.5f, 0}), kPurple)) << "SpotB still covers this";
}

// One runtime goes through all the scenes, because what is checked is how the renderer gives up
// and makes again its mask textures from one scene to the next.
TEST(Render, TheMaskTargetsLiveOnlyWhileAScenesFramesShowMaskedSprites) {
  engine::Runtime rt(drawing());
  auto* renderer = rt.system<engine::Renderer>();
  // maskLayers is a number of bytes. It must be zero here since no frame has been drawn, so the
  // targets are made on demand and not at start-up.
  EXPECT_EQ(renderer->textureBytes().maskLayers, 0u) << "nothing masked drawn yet";
  const json masked =
      scene(json::array({sprite("Wall", "art/blue.svg", {0, 0}, {20, 12}),
                         sprite("Look", "art/red.svg", {0, 0}, {20, 12},
                                {{"sortingOrder", 1}, {"maskInteraction", "VisibleInsideMask"}}),
                         mask("Spot", {-4, 0}, {2, 2}, true)}));
  const json plain = scene(json::array({sprite("Wall", "art/blue.svg", {0, 0}, {20, 12})}));
  // A masked scene, one with nothing masked, and the masked one again: the targets go with
  // the second and are made again, whole, for the third.
  struct Step {
    const json* doc;
    bool targets;
  };
  for (const Step& step : {Step{&masked, true}, Step{&plain, false}, Step{&masked, true}}) {
    rt.loadSceneDocument(*step.doc, "scene");
    rt.tick(1 / 60.f);
    // Read before the capture, so that the figure is the one the tick left behind.
    EXPECT_EQ(renderer->textureBytes().maskLayers > 0, step.targets);
    Frame f(rt);
    // (-4, 0) is the centre of the spot, so an opaque red look shows there when the scene has one.
    // (4, 0) lies under the look but under no spot, and stays blue in all three steps.
    EXPECT_TRUE(near(f.world({-4, 0}), step.targets ? kRed : kBlue)) << f.world({-4, 0});
    EXPECT_TRUE(near(f.world({4, 0}), kBlue)) << f.world({4, 0});
  }
}

// The look is 2 x 2 and each spot 1 x 1, so a point 0.8 from the centre is inside the look yet
// outside its spot. Each step probes one such point, along with the spots the look is not over.
TEST(Render, TheMaskTargetsCoverOnlyThePartOfTheWindowMaskedSpritesLieIn) {
  engine::Runtime rt(drawing());
  auto* renderer = rt.system<engine::Renderer>();
  rt.loadSceneDocument(
      scene(json::array({sprite("Wall", "art/blue.svg", {0, 0}, {20, 12}),
                         sprite("Look", "art/red.svg", {-4, 0}, {2, 2},
                                {{"sortingOrder", 1}, {"maskInteraction", "VisibleInsideMask"}}),
                         mask("Left", {-4, 0}, {1, 1}, true), mask("Right", {4, 0}, {1, 1}, true),
                         mask("Up", {0, 3}, {1, 1}, true)})),
      "masks");
  // The look moves from spot to spot: the targets follow it (grown, never stale), and it shows
  // inside the spot it is over and nowhere else.
  struct Step {
    Vec2 at;
    Vec2 red;
    std::vector<Vec2> blue;
  };
  const Step steps[] = {
      {{-4, 0}, {-4, 0}, {{-4, 0.8f}, {4, 0}, {0, 3}}},
      {{4, 0}, {4, 0}, {{-4, 0}, {4, 0.8f}, {0, 3}}},
      {{0, 3}, {0, 3}, {{-4, 0}, {4, 0}, {0.8f, 3}}},
  };
  // The bytes of one target as large as the window at four bytes a pixel: 640 * 360 * 4 = 921600.
  const std::size_t window = 640u * 360u * 4u;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at.x);
    // The object is moved within the running scene instead of loading a new one, so targets fitted
    // to the previous place have to be grown or moved for the next frame.
    rt.findByPath("Look")->transform().setLocalPosition({step.at.x, step.at.y, 0});
    rt.tick(1 / 60.f);
    Frame f(rt);
    EXPECT_TRUE(near(f.world(step.red), kRed)) << f.world(step.red);
    for (Vec2 p : step.blue) EXPECT_TRUE(near(f.world(p), kBlue)) << p.x << ", " << p.y;
  }
  // Taken after the look has been over all three spots, so it is the size the targets grew to on
  // the way.
  const std::size_t roamed = renderer->textureBytes().maskLayers;
  EXPECT_LT(roamed, 2 * window) << "two targets, each less than the window";
  // A new scene with the look in one place fits the targets to it again.
  rt.loadSceneDocument(
      scene(json::array({sprite("Wall", "art/blue.svg", {0, 0}, {20, 12}),
                         sprite("Look", "art/red.svg", {-4, 0}, {2, 2},
                                {{"sortingOrder", 1}, {"maskInteraction", "VisibleInsideMask"}}),
                         mask("Left", {-4, 0}, {1, 1}, true)})),
      "again");
  rt.tick(1 / 60.f);
  // The look alone is 2 units, or 72 pixels, a side: 72 * 72 * 4 = 20736 bytes a target. Two of
  // those are far below half a window (460800 bytes), which leaves room for padding but not for
  // targets kept at their roamed size.
  EXPECT_LT(renderer->textureBytes().maskLayers, std::min(roamed / 2, window / 2));
  EXPECT_TRUE(near(Frame(rt).world({-4, 0}), kRed));
}

// Each case changes one thing and checks that what was composed before is not shown again. By x,
// SpotA covers -6 to -4, B -2 to 0, C 1 to 3 and D 5 to 7; the look covers -8 to 4 and the streak
// -5.25 to -4.75.
TEST(Render, TheMaskedLookFollowsEveryChangeToItsSpotsAndItself) {
  // The look (red, with a thin green streak) covers the left of the view. Spots A, C and D are
  // on and B is off; D lies beyond the look's right edge.
  const json level =
      scene(json::array({sprite("Wall", "art/blue.svg", {0, 0}, {20, 12}),
                         sprite("NewLook", "art/red.svg", {-2, 0}, {12, 6},
                                {{"sortingOrder", 1}, {"maskInteraction", "VisibleInsideMask"}}),
                         sprite("Streak", "art/green.svg", {-5, 0}, {0.5f, 6},
                                {{"sortingOrder", 2}, {"maskInteraction", "VisibleInsideMask"}}),
                         {{"name", "Spots"},
                          {"children", json::array({mask("SpotA", {-5, 0}, {2, 2}, true),
                                                    mask("SpotB", {-1, 0}, {2, 2}, false),
                                                    mask("SpotC", {2, 0}, {2, 2}, true),
                                                    mask("SpotD", {6, 0}, {2, 2}, true)})}}}));
  using Change = std::function<void(engine::Runtime&)>;
  // The spots are children of "Spots", so their positions are relative to it. That lets one case
  // move all of them through the parent without touching a spot.
  auto spot = [](engine::Runtime& rt, const char* name) {
    return rt.findByPath(std::string("Spots/") + name)->getComponent<engine::SpriteMask>();
  };
  auto look = [](engine::Runtime& rt) {
    return rt.findByPath("NewLook")->getComponent<engine::SpriteRenderer>();
  };
  // Captures by value, since the returned function runs later, when the arguments of moveTo are
  // gone. The path is kept as a bare pointer, which holds because the callers pass string
  // literals.
  auto moveTo = [](const char* path, Vec2 at) -> Change {
    return [=](engine::Runtime& rt) {
      rt.findByPath(path)->transform().setLocalPosition({at.x, at.y, 0});
    };
  };
  // The colour before the change is checked too, so a probe can't pass merely because its point
  // had the final colour all along. Equal colours mark a point that the change must leave alone.
  struct Probe {
    Vec2 at;
    Rgb before, after;
  };
  struct Case {
    const char* name;
    Change change;
    std::vector<Probe> probes;
  };
  // Several changes keep the outer bounds as they were, so comparing bounds alone would miss them.
  // SpotC moving to 0 covers -1 to 1 and uncovers 2.7, while A and D still span -6 to 7. The round
  // picture has radius 1 about (-5, 0): (-5.85, 0.85) is 1.2 away and falls outside, (-5.5, 0) is
  // 0.5 away and stays inside.
  const Case cases[] = {
      {"one more spot is switched on",
       [&](engine::Runtime& rt) { spot(rt, "SpotB")->setEnabled(true); },
       {{{-1, 0}, kBlue, kRed}, {{-5.7f, 0}, kRed, kRed}}},
      {"a spot moves within the others' bounds",
       moveTo("Spots/SpotC", {0, 0}),
       {{{2.7f, 0}, kRed, kBlue}, {{0.5f, 0}, kBlue, kRed}}},
      {"the spots' parent moves",
       moveTo("Spots", {0, -2}),
       {{{-5.7f, 0.5f}, kRed, kBlue}, {{-5.7f, -1.5f}, kBlue, kRed}}},
      {"a spot grows",
       [&](engine::Runtime& rt) {
         // At 4 x 4 SpotA reaches from x -7 to -3, so -6.5 comes inside. The size is a plain field
         // written directly: no setter tells the renderer, which has to notice the new value by
         // itself.
         spot(rt, "SpotA")->size = {4, 4};
       },
       {{{-6.5f, 0}, kBlue, kRed}}},
      {"a spot takes a round picture",
       [&](engine::Runtime& rt) { spot(rt, "SpotA")->sprite.path = "art/spot.svg"; },
       {{{-5.85f, 0.85f}, kRed, kBlue}, {{-5.5f, 0}, kRed, kRed}}},
      {"the look takes another picture",
       [&](engine::Runtime& rt) { look(rt)->sprite.path = "art/green.svg"; },
       {{{-5.7f, 0}, kRed, kGreen}, {{-3, 0}, kBlue, kBlue}}},
      {"the look fades",
       [&](engine::Runtime& rt) { look(rt)->color.a = 128 / 255.f; },
       {{{-5.7f, 0}, kRed, kPurple}, {{-5, 0}, kGreen, kGreen}}},
      {"the streak shifts inside the look",
       moveTo("Streak", {-5.5f, 0}),
       {{{-4.9f, 0}, kGreen, kRed}, {{-5.6f, 0}, kRed, kGreen}}},
      {"the look slides under a spot it did not reach",
       moveTo("NewLook", {2, 0}),
       {{{6, 0}, kBlue, kRed}, {{-5.7f, 0}, kRed, kBlue}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A runtime for each case, so that no change carries over into the next one.
    engine::Runtime rt(drawing());
    rt.loadSceneDocument(level, "spots");
    rt.runFrames(2);
    {
      Frame f(rt);
      for (const Probe& p : c.probes) EXPECT_TRUE(near(f.world(p.at), p.before)) << f.world(p.at);
    }
    // A still frame draws nothing; drawn whole, it is drawn from what was composed before.
    // (Drawing into the kept frame, runs are composed inside the box a pass draws, and not
    // kept.)
    auto* renderer = rt.system<engine::Renderer>();
    // Nothing has changed since the frame above, so this tick must skip drawing altogether.
    rt.tick(1 / 60.f);
    EXPECT_FALSE(renderer->lastFrame().drawn);
    renderer->setIncremental(false);
    // Two frames, because the first whole one may still have to compose the run; the second is the
    // one checked for reuse.
    rt.runFrames(2);
    const auto& still = renderer->lastFrame();
    EXPECT_FALSE(still.masksComposed);
    // The look and the streak have the same mask interaction and follow each other in sorting
    // order, so they are composed together as a single run.
    EXPECT_EQ(still.maskedRuns, 1);
    EXPECT_EQ(still.maskedRunsRedrawn, 0);
    // Back to drawing in parts, with one tick to settle, so that the change below is picked up by
    // the way frames are normally drawn.
    renderer->setIncremental(true);
    rt.tick(1 / 60.f);

    c.change(rt);
    rt.tick(1 / 60.f);
    Frame f(rt);
    for (const Probe& p : c.probes) EXPECT_TRUE(near(f.world(p.at), p.after)) << f.world(p.at);
  }
}

TEST(Render, WhenTheDrawingTargetsAreLostTheMasksAreComposedAgain) {
  engine::Runtime rt(drawing());
  rt.loadSceneDocument(
      scene(json::array({sprite("Wall", "art/blue.svg", {0, 0}, {20, 12}),
                         sprite("NewLook", "art/red.svg", {0, 0}, {20, 12},
                                {{"sortingOrder", 1}, {"maskInteraction", "VisibleInsideMask"}}),
                         mask("Spot", {-5, 0}, {2, 2}, true)})),
      "resume");
  rt.runFrames(3);
  auto* renderer = rt.system<engine::Renderer>();
  // The precondition of the test: by the third frame of a still scene the masks are no longer
  // composed, so composing seen after the event is due to the event.
  EXPECT_FALSE(renderer->lastFrame().masksComposed);
  // The game comes back from the background with a new GL context.
  SDL_Event lost{};
  // SDL_PushEvent calls the event watches at once, then queues the event, and the flush takes it
  // off the queue again. The renderer therefore has to learn of the reset through a watch; polling
  // in the tick would find nothing.
  lost.type = SDL_RENDER_TARGETS_RESET;
  SDL_PushEvent(&lost);
  SDL_FlushEvent(SDL_RENDER_TARGETS_RESET);
  rt.tick(1 / 60.f);
  EXPECT_TRUE(renderer->lastFrame().masksComposed);
  // The scene itself has not changed, so without the reset this run would have been reused. The
  // colours below then show that the new targets were really filled.
  EXPECT_EQ(renderer->lastFrame().maskedRunsRedrawn, 1);
  Frame f(rt);
  EXPECT_EQ(f.world({-5, 0}), kRed);
  EXPECT_EQ(f.world({0, 0}), kBlue);
}

// Sorting goes by layer first, then order, then place in the hierarchy. Red covers x -1 to 1 and
// green -0.5 to 1.5, so 0.2 lies in both and tells which is on top, while -0.8 lies in red alone
// and shows that red was drawn at all.
TEST(Render, SortingDecidesWhatIsOnTop) {
  struct Case {
    const char* name;
    int redLayer, redOrder, greenLayer, greenOrder;
    Rgb top;
  };
  const Case cases[] = {
      {"higher order in the same layer", 0, 5, 0, 1, kRed},
      {"a higher layer beats any order", 1, 0, 0, 9, kRed},
      {"a tie goes to the later object in the hierarchy", 0, 3, 0, 3, kGreen},
      {"negative orders sort below zero", 0, -1, 0, 0, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt(drawing());
    rt.loadSceneDocument(
        scene(json::array(
            {sprite("Red", "art/red.svg", {0, 0}, {2, 2},
                    {{"sortingLayer", c.redLayer}, {"sortingOrder", c.redOrder}}),
             sprite("Green", "art/green.svg", {0.5f, 0}, {2, 2},
                    {{"sortingLayer", c.greenLayer}, {"sortingOrder", c.greenOrder}})})),
        "sorting");
    rt.tick(1 / 60.f);
    Frame f(rt);
    EXPECT_EQ(f.world({0.2f, 0}), c.top);
    EXPECT_EQ(f.world({-0.8f, 0}), kRed) << "only the overlap is covered";
  }
}

TEST(Render, PicturesHaveTheirOwnSizeAndSvgIsRasterisedAtTheDrawnSize) {
  engine::Runtime rt(drawing());
  // The PNG is 50x50 pixels: half a world unit at 100 pixels a unit. The SVG is 100x100 but
  // drawn 8 units wide.
  rt.loadSceneDocument(
      scene(json::array({sprite("Big", "art/red.svg", {0, 0}, {8, 8}),
                         sprite("Coin", "art/yellow.png", {0, 0}, {0, 0}, {{"sortingOrder", 1}})})),
      "sizes");
  rt.tick(1 / 60.f);
  Frame f(rt);
  // The coin is 0.5 units wide, so it reaches 0.25 from the centre: 0.2 is on it and 0.3 beside
  // it. The big square reaches 4 units, so 3.9 is still red and 4.1 is bare background.
  EXPECT_EQ(f.world({0.2f, 0.2f}), kYellow);
  EXPECT_EQ(f.world({0.3f, 0}), kRed);
  EXPECT_EQ(f.world({3.9f, 3.9f}), kRed);
  EXPECT_EQ(f.world({4.1f, 0}), kBlack);

  auto* renderer = rt.system<engine::Renderer>();
  // The 8 world units in window pixels: at 36 pixels a unit, 288. find() is asked for the texture
  // that serves this drawn size.
  const float drawn = 8 / engine::Screen::worldPerPixel();
  const auto* tex = renderer->textures()->find("art/red.svg", drawn, drawn);
  ASSERT_NE(tex, nullptr);
  // One pixel is allowed for rounding. With 288 pixels drawn, a texture 287 to 345 wide passes;
  // one left at the SVG's own 100 would not.
  EXPECT_GE(float(tex->width), drawn - 1) << "never magnified: the art stays crisp";
  EXPECT_LE(float(tex->width), drawn * 1.2f) << "and not much larger than needed";

  // A star pops in from a tenth of its size: it keeps the texture it started with.
  engine::GameObject& star = rt.createObject("Star");
  star.addComponent<engine::SpriteRenderer>().sprite.path = "art/green.svg";
  star.transform().setLocalScale({0.1f, 0.1f, 1});
  rt.tick(1 / 60.f);
  // Counted after the star's first small frame, so its texture is included. If each size on the
  // way up were rasterised afresh, the count would rise in the loop below.
  const std::size_t textures = renderer->textures()->textureCount();
  // Adding 0.05 in floats may end the loop at about 0.95 or 1.0. Either will do for the last
  // check: the star, one unit wide at full scale, then reaches at least 0.475 from its centre and
  // covers 0.45.
  for (float s = 0.1f; s <= 1.f; s += 0.05f) {
    star.transform().setLocalScale({s, s, 1});
    rt.tick(1 / 60.f);
  }
  EXPECT_EQ(renderer->textures()->textureCount(), textures);
  // The star shares sorting order 0 with the big red square and was created later, so it wins the
  // tie. The coin is above both but ends at 0.25.
  EXPECT_EQ(Frame(rt).world({0.45f, 0.45f}), kGreen);
}

TEST(Render, FillAmountShowsPartOfAnImage) {
  struct Case {
    const char* name;
    const char* method;
    int origin;
    Vec2 size;
    Vec2 filled, empty;  // offsets from the image's centre, canvas pixels
  };
  // Each bar is half filled, with one probe in the middle of either half: 800 wide and filled from
  // the left, -400 to 0 is lit and 0 to 400 empty. The radial fill starts at the bottom and runs
  // clockwise, up the left side to the top, so its first half is the left one.
  const Case cases[] = {
      {"horizontal from the left", "Horizontal", 0, {800, 100}, {-200, 0}, {200, 0}},
      {"horizontal from the right", "Horizontal", 1, {800, 100}, {200, 0}, {-200, 0}},
      {"vertical from the bottom", "Vertical", 0, {100, 400}, {0, -100}, {0, 100}},
      {"radial from the bottom, clockwise", "Radial360", 0, {400, 400}, {-100, 50}, {100, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt(drawing());
    // The image is given neither picture nor colour and is drawn plain white, so a lit probe is
    // white and an empty one shows the black background.
    json bar = {
        {"name", "Bar"},
        {"components", json::array({{{"type", "UiRect"}, {"sizeDelta", {c.size.x, c.size.y}}},
                                    {{"type", "Image"},
                                     {"fillMethod", c.method},
                                     {"fillOrigin", c.origin},
                                     {"fillAmount", 0.5}}})}};
    rt.loadSceneDocument(scene(json::array({canvasWith(bar)})), "fill");
    rt.tick(1 / 60.f);
    Frame f(rt);
    const Vec2 centre{960, 540};
    EXPECT_EQ(f.canvas(centre + c.filled), kWhite);
    EXPECT_EQ(f.canvas(centre + c.empty), kBlack);
  }
}

TEST(Render, TextSitsWhereItsAlignmentPutsIt) {
  struct Case {
    const char* alignment;
    bool upper, left;
  };
  const Case cases[] = {{"UpperLeft", true, true}, {"LowerRight", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    engine::Runtime rt(drawing());
    json label = {
        {"name", "Label"},
        {"components",
         json::array(
             {{{"type", "UiRect"}, {"sizeDelta", {1000, 600}}},
              {{"type", "Text"}, {"text", "Hi"}, {"fontSize", 120}, {"alignment", c.alignment}}})}};
    rt.loadSceneDocument(scene(json::array({canvasWith(label)})), "text");
    rt.tick(1 / 60.f);
    Frame f(rt);
    // Count lit pixels in each quarter of the label's rectangle (460..1460 x 240..840).
    int lit[2][2] = {{0, 0}, {0, 0}};
    // A step of 6 canvas pixels is 2 window pixels, fine enough to hit the strokes of 120-pixel
    // letters. The scan starts 10 inside the rectangle's lower left edges.
    for (int y = 250; y < 840; y += 6)
      for (int x = 470; x < 1460; x += 6) {
        Rgb p = f.canvas({float(x), float(y)});
        // Canvas y grows upwards, so row 1 is the upper half. Faint pixels at the smoothed edges
        // of letters, with channels adding up to 150 or less, are not counted as lit.
        if (p.r + p.g + p.b > 150) ++lit[y >= 540 ? 1 : 0][x < 960 ? 1 : 0];
      }
    const int expectedRow = c.upper ? 1 : 0, expectedColumn = c.left ? 1 : 0;
    EXPECT_GT(lit[expectedRow][expectedColumn], 20);
    // The quarter diagonally opposite must be empty. The two beside it are not checked.
    EXPECT_EQ(lit[1 - expectedRow][1 - expectedColumn], 0);
  }
}

TEST(Render, TextIsRenderedAgainOnlyWhenItChanges) {
  engine::Runtime rt(drawing());
  json label = {{"name", "Score"},
                {"components", json::array({{{"type", "UiRect"}, {"sizeDelta", {400, 100}}},
                                            {{"type", "Text"}, {"text", "10"}}})}};
  rt.loadSceneDocument(scene(json::array({canvasWith(label)})), "score");
  auto* texts = rt.system<engine::Renderer>()->texts();
  rt.runFrames(5);
  // Five frames with the same text must cost one rendering, so the count is 1 and not 5.
  const std::size_t rendered = texts->renderCount();
  EXPECT_EQ(rendered, 1u);
  auto* text = rt.findByPath("Canvas/Score")->getComponent<engine::Text>();
  text->color.a = 0.5f;  // a fade is applied when drawn
  rt.runFrames(5);
  EXPECT_EQ(texts->renderCount(), rendered);
  // Only the string changes here, so exactly one more rendering is expected over the next five
  // frames, with the faded colour still in place.
  text->text = "20";
  rt.runFrames(5);
  EXPECT_EQ(texts->renderCount(), rendered + 1);
}

// A UI item with no graphics of its own: a place in the canvas for what hangs under it.
json uiSpot(const std::string& name, Vec2 anchor, Vec2 at, json children = json::array()) {
  // With both anchors at the same point, sizeDelta is the whole size. Anchor {0.25, 0.5} on the
  // 1920 x 1080 canvas is the point (480, 540), and the offset is added to that.
  json rect = {{"type", "UiRect"},
               {"anchorMin", {anchor.x, anchor.y}},
               {"anchorMax", {anchor.x, anchor.y}},
               {"anchoredPosition", {at.x, at.y}},
               {"sizeDelta", {100, 100}}};
  return {{"name", name}, {"components", json::array({rect})}, {"children", children}};
}

// Placed as in uiSpot, but with an Image that fills the rectangle: anchor {0.25, 0.5}, offset
// {100, 0} and width 100 cover x 530 to 630.
json uiBox(const std::string& name, Vec2 anchor, Vec2 at, Vec2 size, const char* color) {
  return {{"name", name},
          {"components", json::array({{{"type", "UiRect"},
                                       {"anchorMin", {anchor.x, anchor.y}},
                                       {"anchorMax", {anchor.x, anchor.y}},
                                       {"anchoredPosition", {at.x, at.y}},
                                       {"sizeDelta", {size.x, size.y}}},
                                      {{"type", "Image"}, {"color", color}}})}};
}

// The anchors span the whole parent, so sizeDelta is what is added to the parent's size; zero
// makes the box exactly as large as the canvas.
json fullScreen(const std::string& name, const char* color) {
  return {{"name", name},
          {"components", json::array({{{"type", "UiRect"},
                                       {"anchorMin", {0, 0}},
                                       {"anchorMax", {1, 1}},
                                       {"sizeDelta", {0, 0}}},
                                      {{"type", "Image"}, {"color", color}}})}};
}

// One red square particle, born at once, that stays where it is born for a long time.
json burst(const std::string& name, float size, const char* space, float scale = 1) {
  // With no speed and a life of 60 seconds the particle outlasts the few frames of a test and
  // moves only if its emitter carries it. The scale lets a caller undo the scale of a canvas root:
  // 108 under a root of 1/108 comes out as 1.
  return {{"name", name},
          {"transform", {{"scale", {scale, scale, 1}}}},
          {"components", json::array({{{"type", "ParticleSystem"},
                                       {"startSpeed", 0},
                                       {"startLifetime", 60},
                                       {"startSize", size},
                                       {"bursts", json::array({{{"time", 0}, {"count", 1}}})},
                                       {"simulationSpace", space},
                                       {"sprite", "art/red.svg"},
                                       {"sortingOrder", 100}}})}};
}

// The root scale multiplies the transforms of all that hangs under the canvas. At 1/108 one canvas
// pixel is 1/108 of a world unit; at 1 a particle's size reads in canvas pixels.
json canvasNamed(const std::string& name, int order, float rootScale, json children) {
  return {{"name", name},
          {"transform", {{"scale", {rootScale, rootScale, 1}}}},
          {"components", json::array({{{"type", "Canvas"}, {"sortingOrder", order}}})},
          {"children", std::move(children)}};
}

TEST(Render, ASparkleBurstInACanvasIsDrawnInItsPlaceAmongTheUiItems) {
  engine::Runtime rt(drawing());
  // A HUD like the coin bar: its root scaled so that its transforms read in world units, a
  // blue backdrop, a coin that bursts into sparkles, a green tag laid over part of the burst,
  // and a gift that bursts under a white panel of a canvas above. The world has a burst too.
  const float hud = 1 / 108.f, sparkle = 200 / 108.f;
  // Front stands before Back in the hierarchy but has the higher sorting order, so its place on
  // top comes from the order alone. A sparkle of 200/108 units is 200 canvas pixels wide: the
  // coin's, centred at (480, 540), covers x 380 to 580.
  rt.loadSceneDocument(
      scene(json::array(
          {canvasNamed("Front", 5, 1,
                       json::array({uiBox("Panel", {0.75f, 0.5f}, {0, 0}, {400, 400}, "#FFFFFF")})),
           canvasNamed(
               "Back", 0, hud,
               json::array({fullScreen("Backdrop", "#0000FF"),
                            uiSpot("Coin", {0.25f, 0.5f}, {0, 0},
                                   json::array({burst("Sparkle", sparkle, "world", 108)})),
                            uiBox("Tag", {0.25f, 0.5f}, {100, 0}, {100, 400}, "#00FF00"),
                            uiSpot("Gift", {0.75f, 0.5f}, {0, 0},
                                   json::array({burst("Sparkle", sparkle, "world", 108)}))})),
           {{"name", "World"},
            {"transform", {{"position", {0, 2, 0}}}},
            {"children", json::array({burst("Sparkle", 3, "local")})}}})),
      "hud");
  rt.tick(1 / 60.f);
  Frame f(rt);
  EXPECT_EQ(f.canvas({480, 540}), kRed) << "the coin's burst sparkles over the backdrop";
  EXPECT_EQ(f.canvas({420, 600}), kRed);
  // The tag covers x 530 to 630 and the burst ends at 580, so 555 lies in both. It must be green
  // although the burst has sorting order 100: inside a canvas the place among the items decides.
  EXPECT_EQ(f.canvas({555, 540}), kGreen) << "an item after the burst is drawn over it";
  // 150 to the left of the coin's centre, past the burst's half width of 100. Had the emitter's
  // scale of 108 enlarged the particle, this point would be red.
  EXPECT_EQ(f.canvas({330, 540}), kBlue) << "the burst is its own size";
  EXPECT_EQ(f.canvas({1440, 540}), kWhite) << "a canvas above covers the gift's burst";
  // The world burst sits 2 units up, which is 2 * 108 = 216 canvas pixels: 540 + 216 = 756. The
  // full-screen backdrop covers it.
  EXPECT_EQ(f.canvas({960, 756}), kBlue) << "a burst in the world stays under every canvas";
  // The bursts under the panel and the backdrop are counted as well, since being covered does not
  // keep them from being drawn. A burst drawn both with the world and with its canvas would push
  // the count above 3.
  EXPECT_EQ(rt.system<engine::Renderer>()->lastFrame().particles, 3) << "each drawn once";
}

// A frame draws again only the parts of the window where something changed, and nothing when
// nothing did; what it shows is what a frame drawn whole shows.
TEST(Render, AFrameDrawsOnlyWhatChangedAndLooksAsIfDrawnWhole) {
  using Change = std::function<void(engine::Runtime&)>;
  // `drawn` tells whether the frame draws at all, `whole` whether it draws every pixel of the
  // window; `whole` is checked only when `drawn` is true.
  struct Case {
    const char* name;
    Change change;
    bool drawn, whole;
  };
  auto spriteOf = [](engine::Runtime& rt, const char* path) {
    return rt.findByPath(path)->getComponent<engine::SpriteRenderer>();
  };
  // A change of place, alpha or colour needs just the parts it touches. A new texture, a new
  // sorting order or an uncovered window means all of it. White art is already shown by the sprite
  // Other, so taking it makes no new texture and stays partial.
  const Case cases[] = {
      {"nothing changes", [](engine::Runtime&) {}, false, false},
      {"a sprite moves",
       [](engine::Runtime& rt) {
         rt.findByPath("Square")->transform().setPosition({-3, 1, 0});
       },
       true, false},
      {"a sprite fades", [&](engine::Runtime& rt) { spriteOf(rt, "Square")->color.a = 0.5f; }, true,
       false},
      // A texture made since the last frame may reuse a freed one's name: all of it again.
      {"a sprite takes a picture not shown before",
       [&](engine::Runtime& rt) { spriteOf(rt, "Square")->sprite.path = "art/red.svg"; }, true,
       true},
      {"a sprite takes a picture shown elsewhere",
       [&](engine::Runtime& rt) { spriteOf(rt, "Square")->sprite.path = "art/white.svg"; }, true,
       false},
      {"a UI box changes colour",
       [](engine::Runtime& rt) {
         rt.findByPath("Canvas/Tag")->getComponent<engine::Image>()->color = {1, 1, 0, 1};
       },
       true, false},
      {"a sprite is brought to the front",
       [&](engine::Runtime& rt) { spriteOf(rt, "Square")->sortingOrder = 5; }, true, true},
      {"the window is uncovered",
       [](engine::Runtime&) {
         // Nothing in the scene changes, but what the window showed may be gone. As with the lost
         // targets, the event reaches watches during the push and is then flushed from the queue.
         SDL_Event shown{};
         shown.type = SDL_WINDOWEVENT;
         shown.window.event = SDL_WINDOWEVENT_EXPOSED;
         SDL_PushEvent(&shown);
         SDL_FlushEvent(SDL_WINDOWEVENT);
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt(drawing());
    rt.loadSceneDocument(
        scene(
            json::array({sprite("Wall", "art/blue.svg", {0, 0}, {20, 12}),
                         sprite("Square", "art/green.svg", {-4, 0}, {2, 2}),
                         sprite("Other", "art/white.svg", {4, 0}, {2, 2}, {{"sortingOrder", 1}}),
                         canvasWith(uiBox("Tag", {0.5f, 0.5f}, {0, 300}, {200, 100}, "#FF0000"))})),
        "damage");
    // Gives the scene time to come to rest. The check after it matters: if frames were still being
    // drawn for another reason, the result of the change could not be told apart.
    rt.runFrames(3);
    auto* renderer = rt.system<engine::Renderer>();
    ASSERT_FALSE(renderer->lastFrame().drawn) << "a still scene draws nothing";
    const std::uint64_t skipped = renderer->framesSkipped();
    c.change(rt);
    rt.tick(1 / 60.f);
    const auto& f = renderer->lastFrame();
    EXPECT_EQ(f.drawn, c.drawn);
    // The counter goes up by one for a tick that draws nothing and stays put for one that draws.
    EXPECT_EQ(renderer->framesSkipped(), skipped + (c.drawn ? 0 : 1));
    if (c.drawn) {
      // The window has 640 * 360 = 230400 pixels; any smaller number means that only parts were
      // drawn.
      EXPECT_EQ(f.drawnPixels == 640 * 360, c.whole) << f.drawnPixels;
    }
    // Taken while drawing in parts is still on, so it shows old and new parts put together. The
    // second picture, with that switched off, is the reference, and the two must agree in every
    // byte: a stale strip left behind by a moved sprite would show up here.
    const auto parts = renderer->capture();
    renderer->setIncremental(false);
    const auto whole = renderer->capture();
    EXPECT_TRUE(parts.rgb == whole.rgb);
  }
}

TEST(Render, ACanvasBurstFollowsItsItemOrStaysBehindByItsSimulationSpace) {
  struct Case {
    const char* name;
    float rootScale, emitterScale, size;
    const char* space;
    bool follows;
  };
  // Both set-ups give a burst 200 canvas pixels wide: 1/108 * 108 = 1 with a size of 200/108
  // units, or scale 1 with a size of 200. The outcome must then depend on the simulation space and
  // not on how the canvas is scaled.
  const Case cases[] = {
      {"HUD in world units, world space", 1 / 108.f, 108, 200 / 108.f, "world", false},
      {"HUD in world units, local space", 1 / 108.f, 108, 200 / 108.f, "local", true},
      {"canvas in pixels, world space", 1, 1, 200, "world", false},
      {"canvas in pixels, local space", 1, 1, 200, "local", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt(drawing());
    rt.loadSceneDocument(
        scene(json::array({canvasNamed(
            "Hud", 0, c.rootScale,
            json::array(
                {fullScreen("Backdrop", "#0000FF"),
                 uiSpot("Coin", {0.25f, 0.5f}, {0, 150},
                        json::array({burst("Sparkle", c.size, c.space, c.emitterScale)}))}))})),
        "hud");
    rt.tick(1 / 60.f);
    {
      Frame f(rt);
      // The coin is at 540 + 150 = 690, and the burst covers x 380 to 580 and y 590 to 790. At x
      // 620 the backdrop shows, so the size is right as well.
      EXPECT_EQ(f.canvas({480, 690}), kRed) << "born where the coin is";
      EXPECT_EQ(f.canvas({620, 690}), kBlue);
    }
    // The coin slides down.
    rt.findByPath("Hud/Coin")->getComponent<engine::UiRect>()->setAnchoredPosition({0, -150});
    rt.tick(1 / 60.f);
    Frame f(rt);
    // At y 390 the burst would cover 290 to 490, clear of its old place, so exactly one of the two
    // points is red. A local particle moves with the coin; a world one stays where it was born.
    EXPECT_EQ(f.canvas({480, 390}), c.follows ? kRed : kBlue);
    EXPECT_EQ(f.canvas({480, 690}), c.follows ? kBlue : kRed);
  }
}

TEST(Render, AParticleMaterialRecoloursTheLiveParticlesAndSwapsTheirPicture) {
  engine::Runtime rt(drawing());
  json drop = burst("Drops", 3, "local");
  // Changes the particle system that burst() puts first in the list. White art shows a tint as it
  // is, so the green on screen comes from the tint alone.
  drop["components"][0]["sprite"] = "art/white.svg";
  drop["components"][0]["tint"] = "#00FF00";
  rt.loadSceneDocument(
      scene(json::array({sprite("Wall", "art/blue.svg", {0, 0}, {20, 12}), std::move(drop)})),
      "drops");
  rt.tick(1 / 60.f);
  EXPECT_TRUE(near(Frame(rt).world({0, 0}), kGreen)) << "the scene's tint";

  auto* ps = rt.findByPath("Drops")->getComponent<engine::ParticleSystem>();
  // The loop below relies on this one particle living on. Without it the wall would show, and the
  // last case, which expects blue, would pass for the wrong reason.
  ASSERT_EQ(ps->particleCount(), 1);
  // The same particle, still alive, takes each new material as it is drawn.
  const struct {
    // The tint multiplies the picture: white art takes on any colour, red art with a white tint
    // stays red, and alpha 0 lets the blue wall through.
    engine::ParticleMaterial material;
    Rgb expected;
  } cases[] = {{{{"art/white.svg"}, {1, 0, 0, 1}}, kRed},
               {{{"art/white.svg"}, {1, 1, 0, 1}}, kYellow},
               {{{"art/red.svg"}, engine::Color::white()}, kRed},
               {{{"art/white.svg"}, {1, 1, 1, 0}}, kBlue}};
  for (const auto& c : cases) {
    ps->setMaterial(c.material);
    rt.tick(1 / 60.f);
    // Still the same single particle: setting a material must neither restart the system nor emit
    // again.
    EXPECT_EQ(ps->particleCount(), 1);
    Rgb at = Frame(rt).world({0, 0});
    EXPECT_TRUE(near(at, c.expected)) << at << " for " << c.material.sprite.path;
    EXPECT_EQ(ps->material(), c.material);
  }
}

TEST(Render, CaptureHasTheWindowSizeWithBlackBarsAroundTheView) {
  // A 4:3 window: the 16:9 view is 800x450 in the middle, with bars above and below.
  engine::Runtime rt(drawing(800, 600));
  rt.loadSceneDocument(scene(json::array({sprite("Wall", "art/blue.svg", {0, 0}, {20, 12})})),
                       "bars");
  rt.tick(1 / 60.f);
  Frame f(rt);
  EXPECT_EQ(f.shot().width, 800);
  EXPECT_EQ(f.shot().height, 600);
  EXPECT_EQ(f.shot().rgb.size(), 800u * 600u * 3u);
  // The bars are (600 - 450) / 2 = 75 rows each, so the view runs from row 75 to 524. Rows 70 and
  // 80 lie on either side of the upper edge, and 530 is in the lower bar.
  EXPECT_EQ(f.pixel(400, 300), kBlue);
  EXPECT_EQ(f.pixel(400, 70), kBlack);
  EXPECT_EQ(f.pixel(400, 80), kBlue);
  EXPECT_EQ(f.pixel(400, 530), kBlack);

  // The player makes the window wide: bars at the sides now, and Screen follows.
  SDL_SetWindowSize(rt.system<engine::Renderer>()->window(), 1000, 400);
  // The tick lets the new size take effect. At 400 high the view is 400 * 16 / 9, about 711 wide,
  // which leaves some 144 columns of bar on either side: column 10 is black and 500 is blue.
  rt.tick(1 / 60.f);
  Frame wide(rt);
  EXPECT_EQ(wide.shot().width, 1000);
  EXPECT_EQ(engine::Screen::width(), 1000);
  EXPECT_EQ(wide.pixel(500, 200), kBlue);
  EXPECT_EQ(wide.pixel(10, 200), kBlack);
  // Back to the first size, with a tick to apply it, because the saved picture below is expected
  // to be 800 x 600.
  SDL_SetWindowSize(rt.system<engine::Renderer>()->window(), 800, 600);
  rt.tick(1 / 60.f);

  const auto file = std::filesystem::temp_directory_path() / "salon_render_test" / "shot.png";
  // A picture left by an earlier run would let the checks pass even if nothing was saved. Removing
  // a file that isn't there is no error, and the folder is not created here, so savePng has to
  // cope when it is missing.
  std::filesystem::remove(file);
  ASSERT_TRUE(rt.system<engine::Renderer>()->savePng(file));
  SDL_Surface* png = IMG_Load(file.string().c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 800);
  EXPECT_EQ(png->h, 600);
  // IMG_Load hands over ownership of the surface, so the test frees it.
  SDL_FreeSurface(png);
}

TEST(Render, ARuntimeThatDoesNotDrawOpensNoVideo) {
  engine::Runtime::Options o;
  // `render` is left at its default, which is what makes this a runtime that does not draw; a
  // scene with a sprite and a mask is loaded all the same.
  o.assetsDir = assets();
  engine::Runtime rt(o);
  rt.loadSceneDocument(scene(json::array({sprite("Wall", "art/blue.svg", {0, 0}, {20, 12}),
                                          mask("Spot", {0, 0}, {1, 1}, true)})),
                       "quiet");
  rt.runFrames(3);
  // SDL_WasInit speaks for the whole process, so this also needs the drawing runtimes of tests run
  // earlier in the same process to have shut video down when they were destroyed.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  auto* renderer = rt.system<engine::Renderer>();
  // Sprites and masks are registered with the renderer even though nothing is drawn, and
  // deactivating an object takes its sprite off the count again.
  EXPECT_EQ(renderer->spriteCount(), 1u);
  EXPECT_EQ(renderer->maskCount(), 1u);
  // The share path still gets a picture of the screen's size.
  auto shot = renderer->capture();
  EXPECT_EQ(shot.width, engine::Screen::width());
  // Three bytes for each pixel, the same layout as a real capture, so a caller can handle both
  // alike.
  EXPECT_EQ(shot.rgb.size(), std::size_t(shot.width) * std::size_t(shot.height) * 3);
  rt.findByPath("Wall")->setActive(false);
  EXPECT_EQ(renderer->spriteCount(), 0u);
}

}  // namespace

namespace {

// Texts from scene data or the store can be of any length: each draws what fits, within a
// texture every renderer takes, is rendered once, and says so once.
TEST(Render, TextsOfAnyLengthDrawWhatFitsOnceWithOneError) {
  struct Case {
    std::size_t bytes;
    int wrapWidth;
  };
  // From 10 KiB to 8 MiB without a wrap width, where the width is what runs out, and 1 MiB wrapped
  // at 300, where the height does.
  const Case cases[] = {{10u << 10, 0}, {1u << 20, 0}, {8u << 20, 0}, {1u << 20, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes, wrap " << c.wrapWidth);
    engine::Runtime rt(drawing());
    auto* texts = rt.system<engine::Renderer>()->texts();
    // Each piece is 13 bytes, two of them for the accented letter, so a cut made at some byte
    // count can land inside a character. The loop stops at the first whole piece at or past the
    // target: 10240 bytes become 788 * 13 = 10244.
    std::string text;
    while (text.size() < c.bytes) text += "Long hair \xC3\xA9 ";
    engine::TextCache::Style style;
    style.text = text;
    style.pixelSize = 48;
    style.wrapWidth = c.wrapWidth;
    style.outlinePixels = 3;
    // Made before the first get(), so that the error raised while rendering is among the captured
    // lines.
    platform::log::Capture capture;
    const engine::TextCache::Texture* first = nullptr;
    // Each round asks for the text and ends the frame, as drawing would. The same pointer must
    // come back each time: a text that was cut short has to be cached like any other, or it would
    // be rendered and reported on every frame.
    for (int frame = 0; frame < 3; ++frame) {
      const auto* tex = texts->get(style);
      ASSERT_NE(tex, nullptr);
      if (!first) first = tex;
      EXPECT_EQ(tex, first);
      EXPECT_LE(tex->width, engine::TextCache::kMaxSide);
      EXPECT_LE(tex->height, engine::TextCache::kMaxSide);
      // A sign that a real stretch of text was drawn and not an empty or token texture.
      EXPECT_GT(tex->width, 100);
      texts->endFrame();
    }
    EXPECT_EQ(texts->renderCount(), 1u);
    EXPECT_EQ(errorsWith(capture, "is too long to draw whole"), 1) << "one error per text";
    // The message must stay short and not quote the text, which here runs to megabytes.
    for (const auto& line : capture.lines()) EXPECT_LT(line.text.size(), 500u);
  }
}

// A picture that cannot be decoded is an error for that sprite, and leaks nothing (the ASan
// build's leak check at exit is the test of that): not the error text SDL keeps for each
// decoding thread, nor the document SDL_image drops when an SVG has no size.
TEST(Render, APictureThatCannotBeDecodedIsAnErrorAndTheRestDraws) {
  engine::Runtime rt(drawing());
  // Set up before the scene is loaded, so errors are caught whether a picture fails on loading or
  // when it is first drawn.
  platform::log::Capture capture;
  rt.loadSceneDocument(scene(json::array({sprite("Png", "art/broken.png", {-2, 0}, {1, 1}),
                                          sprite("Svg", "art/broken.svg", {2, 0}, {1, 1}),
                                          sprite("Good", "art/red.svg", {0, 0}, {1, 1})})),
                       "broken");
  rt.runFrames(3);
  Frame f(rt);
  EXPECT_EQ(f.world({0, 0}), kRed);
  // The place of the broken SVG stays background: nothing is drawn in its stead, and the good
  // sprite between the two broken ones is not affected.
  EXPECT_EQ(f.world({2, 0}), kBlack);
  // At least one error must name the file. The number is left open, as the test does not settle
  // how often a failure is reported over the three frames.
  EXPECT_TRUE(0 < errorsWith(capture, "art/broken.png")) << "the picture is named";
  EXPECT_TRUE(0 < errorsWith(capture, "art/broken.svg"));
}

}  // namespace
