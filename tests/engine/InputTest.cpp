// Pointer input: pressing, dragging and releasing a tool, the back key, UI items in front
// of the world, which of several overlapping tools a press picks, and device events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreTestComponents.h"
#include "engine/Registry.h"
#include "engine/Screen.h"
#include "engine/Sorting.h"
#include "engine/UiHit.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "support/Pointer.h"

using engine::GameObject;
using engine::Input;
using engine::Key;
using engine::PointerAction;
using engine::Vec2;
using nlohmann::json;

namespace {

// Separate from the journal in test_support, so lines from the recorder component never mix with
// the probes'.
std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

// Writes down every pointer callback of its object, and the last UI event it got.
class InputProbe : public engine::Behaviour {
 public:
  // Overwritten by each UI event, so after a release it holds the release. The OnMouse callbacks
  // carry no event and leave it alone.
  engine::PointerEvent last;

 protected:
  void OnMouseDown() override { log("OnMouseDown"); }
  void OnMouseDrag() override { log("OnMouseDrag"); }
  void OnMouseUp() override { log("OnMouseUp"); }
  void OnPointerDown(const engine::PointerEvent& e) override { log("OnPointerDown", e); }
  void OnDrag(const engine::PointerEvent& e) override { log("OnDrag", e); }
  void OnPointerUp(const engine::PointerEvent& e) override { log("OnPointerUp", e); }

 private:
  void log(const char* what) { journal().push_back(gameObject().name + "." + what); }
  void log(const char* what, const engine::PointerEvent& e) {
    last = e;
    log(what);
  }
};

// Stands in for a sprite's draw order.
class InputSortKey : public engine::Component, public engine::Sortable {
 public:
  int layer = 0, order = 0;
  // Built from the fields at each call, so values loaded from the scene count without any further
  // step.
  engine::SortKey sortKey() const override { return {layer, order}; }
  void fields(engine::Fields& f) override {
    f("layer", layer);
    f("order", order);
  }
};

}  // namespace

// Registering the types lets the scene JSON built below ask for them by name.
SALON_COMPONENT(InputProbe);
SALON_COMPONENT(InputSortKey);

namespace {

using test_support::fixtureOptions;
using test_support::pixelOf;

constexpr float kDt = 1.f / 60.f;

// Builds the JSON of one object with a 2 by 2 box and a probe, so a tool at x = 4 covers 3 to 5.
// The default for children is a null value, not an empty array.
json tool(const std::string& name, float x, json extra = json::array(), json children = {}) {
  json components = {{{"type", "BoxCollider2D"}, {"size", {2, 2}}}, {{"type", "InputProbe"}}};
  // Looping over a null value does nothing, so a caller may pass {} for extra in order to reach
  // the children argument.
  for (auto& c : extra) components.push_back(c);
  json o = {{"name", name}, {"transform", {{"position", {x, 0, 0}}}}, {"components", components}};
  if (!children.is_null()) o["children"] = children;
  return o;
}

// A UI that covers the left half of the window with one panel.
class LeftHalfPanel : public engine::UiHitTester {
 public:
  // Asked at every hit and not stored as a pointer, because the object exists only once a scene is
  // loaded.
  std::function<GameObject*()> panel;
  // The point is in window pixels, and 640 is half of the 1280 that SetUp gives the window. A null
  // result lets the press go on to the world.
  GameObject* hit(Vec2 p) override { return p.x < 640 ? panel() : nullptr; }
};

class InputPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window size is shared by all tests, so it is set again before each one; another test may
    // have changed it.
    engine::Screen::setWindowSize(1280, 720);
    journal().clear();
  }

  // Replaces the scene and runs one frame so that its objects are live before any input arrives.
  // The journal is cleared last, leaving only what the test itself causes.
  void load(json objects) {
    rt.loadSceneDocument({{"objects", objects}}, "input test");
    rt.tick(kDt);
    journal().clear();
  }

  // One frame with these pointer events queued before it.
  void frame(std::initializer_list<std::pair<PointerAction, Vec2>> events = {}) {
    // Tests give world points, but the input takes pixels. The events are queued in the order
    // given and handled together in the single tick below.
    for (auto& [action, world] : events) input().pushPointer(action, pixelOf(world));
    rt.tick(kDt);
  }

  Input& input() { return *rt.system<Input>(); }

  engine::Runtime rt{fixtureOptions()};
};

TEST_F(InputPointer, PressedToolHearsEveryFrameUntilReleasedAnywhere) {
  load({tool("Brush", 0)});
  using V = std::vector<std::string>;

  // The point lies inside the brush, which covers -1 to 1 both ways.
  frame({{PointerAction::Down, {0.5f, 0.5f}}});
  // The press frame brings no drag; the first one comes with the next frame.
  EXPECT_EQ(journal(), V{"Brush.OnMouseDown"});
  EXPECT_TRUE(Input::getMouseButtonDown());
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_NEAR(Input::mouseWorldPosition().x, 0.5f, 1e-3f);

  journal().clear();
  frame();                                 // held still: dragged all the same
  frame({{PointerAction::Move, {6, 3}}});  // off the brush: still the brush's drag
  EXPECT_EQ(journal(), (V{"Brush.OnMouseDrag", "Brush.OnMouseDrag"}));
  EXPECT_FALSE(Input::getMouseButtonDown());

  journal().clear();
  // The release is far from the brush but still goes to it, since the press chose who hears the
  // rest. This frame adds no drag of its own.
  frame({{PointerAction::Up, {6, 3}}});
  EXPECT_EQ(journal(), V{"Brush.OnMouseUp"});
  EXPECT_TRUE(Input::getMouseButtonUp());
  EXPECT_FALSE(Input::pointerHeld());

  journal().clear();
  frame();
  // Press and release arrive in the same frame, and both must still be reported for it, even
  // though the pointer ends up released.
  frame({{PointerAction::Down, {6, 3}}, {PointerAction::Up, {6, 3}}});  // a tap on nothing
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(Input::getMouseButtonDown());
  EXPECT_TRUE(Input::getMouseButtonUp());

  // The key is pushed once and then left alone. The "down" answer holds for one frame only, while
  // the "held" answer lasts until the release is pushed.
  input().pushKey(Key::Back, true);
  frame();
  EXPECT_TRUE(Input::getKeyDown(Key::Back));
  frame();
  EXPECT_FALSE(Input::getKeyDown(Key::Back));
  EXPECT_TRUE(Input::getKey(Key::Back));
  input().pushKey(Key::Back, false);
  frame();
  EXPECT_TRUE(Input::getKeyUp(Key::Back));
  EXPECT_FALSE(Input::getKey(Key::Back));
}

TEST_F(InputPointer, UiPanelInFrontTakesThePressAndTheWorldGetsNothing) {
  json label = json::array({{{"name", "Label"}}});  // no behaviour: its panel answers
  // The brush at x = -4 lies behind the panel's half and the sponge at x = 4 beside it, so one
  // scene shows both a press that is taken and one that passes through.
  load({{{"name", "Panel"}, {"components", {{{"type", "InputProbe"}}}}, {"children", label}},
        tool("Brush", -4),
        tool("Sponge", 4)});
  LeftHalfPanel ui;
  ui.panel = [&] { return rt.findByPath("Panel/Label"); };
  // The hit tester is global and ui lives on this stack. The guard puts the old one back however
  // the test ends, so no later test meets a dangling pointer.
  engine::UiHitTester* previous = engine::uiHitTester();
  engine::setUiHitTester(&ui);
  struct Restore {
    engine::UiHitTester* previous;
    ~Restore() { engine::setUiHitTester(previous); }
  } restore{previous};

  frame({{PointerAction::Down, {-4, 0}}});
  // Two moves in one frame give two drags, unlike a world tool, which gets one drag per frame
  // whether the pointer moves or not.
  frame({{PointerAction::Move, {-3, 0}}, {PointerAction::Move, {-2, 1}}});
  frame();  // UI items hear of moves only
  // World x = 3 is in the right half, off the panel, yet the panel hears the release because it
  // took the press.
  frame({{PointerAction::Up, {3, 1}}});
  EXPECT_EQ(journal(), (std::vector<std::string>{"Panel.OnPointerDown", "Panel.OnDrag",
                                                 "Panel.OnDrag", "Panel.OnPointerUp"}));
  const engine::PointerEvent& up = rt.findByPath("Panel")->getComponent<InputProbe>()->last;
  EXPECT_EQ(up.pressPosition, pixelOf({-4, 0}));
  EXPECT_EQ(up.position, pixelOf({3, 1}));
  // The change counts from the last move at (-2, 1), not from the press at (-4, 0).
  EXPECT_EQ(up.delta, pixelOf({3, 1}) - pixelOf({-2, 1}));
  EXPECT_NEAR(up.canvasPosition.x, engine::Screen::screenToCanvas(pixelOf({3, 1})).x, 1e-3f);

  journal().clear();
  frame({{PointerAction::Down, {4, 0}}, {PointerAction::Up, {4, 0}}});
  EXPECT_EQ(journal(), (std::vector<std::string>{"Sponge.OnMouseDown", "Sponge.OnMouseUp"}));
}

TEST_F(InputPointer, FrontMostToolUnderThePointerTakesThePress) {
  auto key = [](int layer, int order) {
    return json::array({{{"type", "InputSortKey"}, {"layer", layer}, {"order", order}}});
  };
  // Takes the object by value, so the change of depth touches only the returned copy.
  auto at = [](json o, float z) {
    o["transform"]["position"] = {0, 0, z};
    return o;
  };
  // Has no sort key, and its box covers only -0.5 to 0.5, half the width of the flat tools.
  json bead3d = {
      {"name", "B"},
      {"transform", {{"position", {0, 0, -2}}}},
      {"components", {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}, {{"type", "InputProbe"}}}}};
  struct Case {
    const char* name;
    json objects;
    // Run after the scene is loaded and before the press; left empty where the scene alone
    // decides.
    std::function<void(engine::Runtime&)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"higher order in layer", {tool("A", 0, key(0, 2)), tool("B", 0, key(0, 1))}, {}, "A"},
      {"higher layer beats order", {tool("A", 0, key(1, 0)), tool("B", 0, key(0, 9))}, {}, "A"},
      // Depth plays no part, as in drawing: the later in hierarchy is drawn, and hit, on top.
      {"same key, the first nearer the camera",
       {at(tool("A", 0), -1), at(tool("B", 0), 0)},
       {},
       "B"},
      {"same key, the second nearer the camera",
       {at(tool("A", 0), 0), at(tool("B", 0), -1)},
       {},
       "B"},
      {"same key and z: last in hierarchy", {tool("A", 0), tool("B", 0)}, {}, "B"},
      {"a child comes after its parent", {tool("A", 0, {}, {tool("B", 0)})}, {}, "B"},
      {"a 3D box later in the hierarchy", {tool("A", 0), bead3d}, {}, "B"},
      {"a 3D box earlier in the hierarchy, nearer the camera", {bead3d, tool("A", 0)}, {}, "A"},
      {"a switched-off collider is not there",
       {tool("A", 0), tool("B", 0)},
       [](engine::Runtime& rt) {
         // Only the collider goes off. The object and its probe stay active, so the press must
         // pass B by for want of a shape to hit.
         rt.findByPath("B")->getComponent<engine::BoxCollider2D>()->setEnabled(false);
       },
       "A"},
      {"an inactive object is not there",
       {tool("A", 0), tool("B", 0)},
       [](engine::Runtime& rt) { rt.findByPath("B")->setActive(false); },
       "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.objects);
    if (c.change) c.change(rt);
    // The point (0.2, 0.2) is inside both the flat boxes and the smaller 3D one. Releasing in the
    // same frame leaves no press held when the next case loads into the same runtime.
    frame({{PointerAction::Down, {0.2f, 0.2f}}, {PointerAction::Up, {0.2f, 0.2f}}});
    // The whole journal is compared, so the case also fails if the tool behind hears anything.
    EXPECT_EQ(journal(), (std::vector<std::string>{std::string(c.expected) + ".OnMouseDown",
                                                   std::string(c.expected) + ".OnMouseUp"}));
  }
}

}  // namespace

namespace {

// SDL keeps motion and button events in different members of a union, so the coordinates must go
// into the one that matches the type.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, so 0.25 and 0.5 in a 1280 by 720 window
// stand for the pixel (320, 360).
SDL_Event finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = nx;
  e.tfinger.y = ny;
  return e;
}

// SDL sets repeat to a value other than zero when a held key sends its press again.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

TEST(InputDevice, EventsDriveThePointerAndTheBackKey) {
  engine::Screen::setWindowSize(1280, 720);
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    // This and the fields below describe the state after all the events of the case, not after
    // each one.
    bool held;
    Vec2 position;
    bool back;
  };
  const Case cases[] = {
      {"mouse press and drag",
       {mouse(SDL_MOUSEBUTTONDOWN, 100, 200), mouse(SDL_MOUSEMOTION, 150, 250)},
       true,
       {150, 250},
       false},
      {"mouse press and release",
       {mouse(SDL_MOUSEBUTTONDOWN, 100, 200), mouse(SDL_MOUSEBUTTONUP, 120, 210)},
       false,
       {120, 210},
       false},
      {"mouse made up from a touch is skipped",
       {mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID)},
       false,
       {0, 0},
       false},
      {"first finger, in window pixels",
       {finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)},
       true,
       {320, 360},
       false},
      {"a second finger changes nothing",
       {finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f),
        finger(SDL_FINGERUP, 8, 0.9f, 0.9f)},
       true,
       {320, 360},
       false},
      {"first finger lifted",
       {finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
       false,
       {640, 360},
       false},
      {"Escape is the back key", {key(SDL_KEYDOWN, SDLK_ESCAPE)}, false, {0, 0}, true},
      {"Android back is the back key", {key(SDL_KEYDOWN, SDLK_AC_BACK)}, false, {0, 0}, true},
      {"a key repeat is no new press", {key(SDL_KEYDOWN, SDLK_ESCAPE, 1)}, false, {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new runtime for each case, as a held button or a remembered first finger would otherwise
    // change how the next events are read.
    engine::Runtime fresh(fixtureOptions());
    Input& in = *fresh.system<Input>();
    for (const SDL_Event& e : c.events) in.pushSdlEvent(e);
    fresh.tick(kDt);
    EXPECT_EQ(Input::pointerHeld(), c.held);
    // Cases whose events never reach the pointer expect {0, 0}, the place a new runtime starts
    // with. A release moves the pointer too: the finger lifted at 0.5 leaves it at x = 640.
    EXPECT_EQ(Input::mousePosition(), c.position);
    EXPECT_EQ(Input::getKeyDown(Key::Back), c.back);
  }
}

}  // namespace
