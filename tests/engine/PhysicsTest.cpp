// Trigger contacts: a comb dragged across a line of mask spots, spots switched off, spots
// that never move, and a bead falling through a trigger ring onto the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Registry.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "platform/Log.h"
#include "support/Pointer.h"

using engine::GameObject;
using engine::PointerAction;
using engine::Vec2;
using engine::Vec3;

namespace {

struct Contact {
  std::string self, other, what;
  bool operator==(const Contact&) const = default;
};

void PrintTo(const Contact& c, std::ostream* os) {
  *os << c.self << " " << c.what << " " << c.other;
}

std::vector<Contact>& contacts() {
  static std::vector<Contact> list;
  return list;
}

// Writes down every trigger callback of its object.
class PhysicsProbe : public engine::Behaviour {
 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override { log(other, "enter"); }
  void OnTriggerExit2D(engine::Collider2D& other) override { log(other, "exit"); }
  void OnTriggerEnter(engine::Collider& other) override { log(other, "enter3D"); }

 private:
  void log(engine::Component& other, const char* what) {
    contacts().push_back({gameObject().name, other.gameObject().name, what});
  }
};

// A tool that follows the pointer while it is held, as the game's drag tools do.
class PhysicsToolFollower : public engine::Behaviour {
 protected:
  void OnMouseDown() override { grab_ = transform().position().xy() - pointer(); }
  void OnMouseDrag() override {
    Vec2 p = pointer() + grab_;
    transform().setPosition({p.x, p.y, transform().position().z});
  }

 private:
  static Vec2 pointer() { return engine::Input::mouseWorldPosition(); }
  Vec2 grab_;
};

}  // namespace

SALON_COMPONENT(PhysicsProbe);
SALON_COMPONENT(PhysicsToolFollower);

namespace {

using test_support::fixtureOptions;
using test_support::pixelOf;

constexpr float kDt = 1.f / 60.f;

// Both sides of a pair hear of it; which side first is Box2D's business.
std::vector<Contact> sorted(std::vector<Contact> list) {
  std::sort(list.begin(), list.end(), [](const Contact& a, const Contact& b) {
    return std::tie(a.self, a.other, a.what) < std::tie(b.self, b.other, b.what);
  });
  return list;
}

std::vector<Contact> seenBy(const std::string& prefix) {
  std::vector<Contact> out;
  for (const Contact& c : contacts())
    if (c.self.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

class Physics : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::setWindowSize(1280, 720);
    contacts().clear();
  }

  void load(const std::string& fixture) {
    rt.loadSceneDocument(
        engine::SceneLoader::readFile((test_support::fixtures() / fixture).string()), fixture);
    rt.tick(kDt);
  }

  engine::Input& input() { return *rt.system<engine::Input>(); }

  // Presses the comb, brings its tip to (fromX, 0) and drags it to (toX, 0) over `frames`
  // frames, then lets go. The comb's centre sits one unit above its tip.
  void dragTip(float fromX, float toX, int frames) {
    GameObject* comb = rt.findByPath("Comb");
    test_support::fingerDown(rt, comb->transform().position().xy());
    // Over to the start of the line well above the spots, then down to it.
    test_support::fingerTo(rt, {fromX, 2});
    test_support::fingerTo(rt, {fromX, 1});
    test_support::slide(rt, {fromX, 1}, {toX, 1}, frames);
    test_support::fingerUp(rt, {toX, 1});
  }

  // Lifts the comb, carries it over the spots and lowers its tip onto (x, 0).
  void parkTipAt(float x) {
    engine::Transform& comb = rt.findByPath("Comb")->transform();
    for (Vec2 p : {Vec2{comb.position().x, 3}, Vec2{x, 3}, Vec2{x, 1}}) {
      comb.setPosition({p.x, p.y, 0});
      rt.tick(kDt);
    }
  }

  engine::Runtime rt{fixtureOptions()};
};

std::vector<Contact> spotPasses(int first, int last) {
  std::vector<Contact> out;
  int step = first <= last ? 1 : -1;
  for (int i = first;; i += step) {
    std::string spot = "Spot" + std::to_string(i);
    out.push_back({spot, "Tip", "enter"});
    out.push_back({spot, "Tip", "exit"});
    if (i == last) break;
  }
  return out;
}

TEST_F(Physics, CombDraggedAcrossSpotsTouchesEverySpotInPathOrder) {
  struct Case {
    const char* name;
    float fromX, toX;
    int frames;
  };
  const Case cases[] = {
      {"slowly, a tenth of a unit a frame", -6, 6, 120},
      {"briskly, in five frames", -6, 6, 5},
      {"the whole line in one frame", -6, 6, 1},
      {"backwards in one frame", 6, -6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("physics_spot_line.json");
    dragTip(c.fromX, c.toX, c.frames);
    EXPECT_EQ(seenBy("Spot"), c.fromX < c.toX ? spotPasses(0, 9) : spotPasses(9, 0));
    std::vector<Contact> tip = seenBy("Tip");
    ASSERT_EQ(tip.size(), 20u);
    EXPECT_EQ(tip.front(), (Contact{"Tip", c.fromX < c.toX ? "Spot0" : "Spot9", "enter"}));
    EXPECT_TRUE(seenBy("Comb").empty()) << "the comb's grip never reaches the spots";
    contacts().clear();
  }
}

TEST_F(Physics, SwitchedOffSpotTakesPartInNothing) {
  load("physics_spot_line.json");
  rt.findByPath("Spots/Spot4")->getComponent<engine::BoxCollider2D>()->setEnabled(false);
  dragTip(-6, 6, 1);
  std::vector<Contact> expected = spotPasses(0, 3);
  for (const Contact& c : spotPasses(5, 9)) expected.push_back(c);
  EXPECT_EQ(seenBy("Spot"), expected);

  // Back on while the tip is away: nothing until the tip comes back.
  contacts().clear();
  auto* spot2 = rt.findByPath("Spots/Spot2")->getComponent<engine::BoxCollider2D>();
  spot2->setEnabled(false);
  rt.tick(kDt);
  spot2->setEnabled(true);
  rt.tick(kDt);
  EXPECT_TRUE(contacts().empty());
  parkTipAt(-2.5f);
  EXPECT_EQ(seenBy("Spot"), (std::vector<Contact>{{"Spot2", "Tip", "enter"}}));
}

// A 2D contact ends when either collider is switched off or destroyed while touching: both
// sides that are still active hear the exit once, at the next physics phase (a destroyed
// collider's partner hears it as it goes), and nothing follows while it stays off.
TEST_F(Physics, SwitchingOffOrDestroyingATouchingColliderEndsItsContact) {
  struct Case {
    const char* name;
    void (*end)(engine::Runtime&);
    std::vector<Contact> heard;
  };
  auto spot = [](engine::Runtime& r) { return r.findByPath("Spots/Spot2"); };
  auto tip = [](engine::Runtime& r) { return r.findByPath("Comb/Tip"); };
  const Case cases[] = {
      {"the spot's collider switched off",
       [](engine::Runtime& r) {
         r.findByPath("Spots/Spot2")->getComponent<engine::BoxCollider2D>()->setEnabled(false);
       },
       {{"Spot2", "Tip", "exit"}, {"Tip", "Spot2", "exit"}}},
      {"the tip's collider switched off",
       [](engine::Runtime& r) {
         r.findByPath("Comb/Tip")->getComponent<engine::BoxCollider2D>()->setEnabled(false);
       },
       {{"Spot2", "Tip", "exit"}, {"Tip", "Spot2", "exit"}}},
      {"the spot's object deactivated: only the tip hears it",
       [](engine::Runtime& r) { r.findByPath("Spots/Spot2")->setActive(false); },
       {{"Tip", "Spot2", "exit"}}},
      {"the spot destroyed: only the tip hears it",
       [](engine::Runtime& r) { r.destroy(r.findByPath("Spots/Spot2")); },
       {{"Tip", "Spot2", "exit"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("physics_spot_line.json");
    parkTipAt(-2.5f);
    ASSERT_EQ(sorted(contacts()),
              (std::vector<Contact>{{"Spot2", "Tip", "enter"}, {"Tip", "Spot2", "enter"}}));
    ASSERT_TRUE(spot(rt) && tip(rt));
    contacts().clear();
    c.end(rt);
    rt.tick(kDt);
    EXPECT_EQ(sorted(contacts()), c.heard);
    contacts().clear();
    rt.runFrames(5);
    EXPECT_TRUE(contacts().empty()) << "one exit, and nothing while the collider stays off";
    contacts().clear();
  }
}

// A callback that switches off a spot the same step touched before its enter was delivered
// hides that contact whole: the spot never hears an exit for an enter it never heard.
class SwitchOffNeighbour : public engine::Behaviour {
 public:
  void fields(engine::Fields& f) override { f("neighbour", neighbour); }
  engine::Ref<engine::BoxCollider2D> neighbour;

 protected:
  void OnTriggerEnter2D(engine::Collider2D&) override {
    if (auto* n = neighbour.get()) n->setEnabled(false);
  }
};

}  // namespace

SALON_COMPONENT(SwitchOffNeighbour);

namespace {

TEST_F(Physics, AContactEndedBeforeItsEnterWasHeardIsNeverHeard) {
  nlohmann::json box = {{"type", "BoxCollider2D"}, {"size", {1, 1}}, {"isTrigger", true}};
  nlohmann::json doc = {
      {"objects",
       {{{"name", "A"}, {"components", {box, {{"type", "PhysicsProbe"}}}}},
        {{"name", "B"},
         {"transform", {{"position", {3, 0, 0}}}},
         {"components", {box, {{"type", "PhysicsProbe"}}}}},
        {{"name", "Mover"},
         {"transform", {{"position", {0, 5, 0}}}},
         {"components",
          {{{"type", "BoxCollider2D"}, {"size", {4, 1}}, {"isTrigger", true}},
           {{"type", "SwitchOffNeighbour"}, {"neighbour", "@B#BoxCollider2D"}}}}}}}};
  rt.loadSceneDocument(doc, "two spots under one wide mover");
  rt.tick(kDt);
  rt.findByPath("Mover")->transform().setPosition({1.5f, 0, 0});
  rt.runFrames(3);
  EXPECT_EQ(contacts(), (std::vector<Contact>{{"A", "Mover", "enter"}}));
}

TEST_F(Physics, SpotsThatNeverMoveDoNotTouchEachOtherUntilOneMoves) {
  nlohmann::json spot = {{"type", "BoxCollider2D"}, {"size", {1, 1}}, {"isTrigger", true}};
  nlohmann::json doc = {{"objects",
                         {{{"name", "A"}, {"components", {spot, {{"type", "PhysicsProbe"}}}}},
                          {{"name", "B"},
                           {"transform", {{"position", {0.5, 0, 0}}}},
                           {"components", {spot, {{"type", "PhysicsProbe"}}}}}}}};
  rt.loadSceneDocument(doc, "overlapping spots");
  rt.runFrames(3);
  EXPECT_TRUE(contacts().empty());

  rt.findByPath("B")->transform().setPosition({0.4f, 0, 0});
  rt.tick(kDt);
  EXPECT_EQ(sorted(contacts()), (std::vector<Contact>{{"A", "B", "enter"}, {"B", "A", "enter"}}));
}

TEST_F(Physics, FallingBeadPassesTheTriggerRingAndRestsOnTheFloor) {
  platform::log::Capture log;
  load("physics_falling.json");
  GameObject* bead = rt.findByPath("Bead");
  auto* body = bead->getComponent<engine::Rigidbody>();
  rt.runFrames(20);
  EXPECT_LT(bead->transform().position().y, 3.f);
  EXPECT_LT(body->velocity().y, -1.f);
  EXPECT_TRUE(contacts().empty()) << "the ring is still below the bead";

  rt.runFrames(160);
  EXPECT_EQ(sorted(contacts()),
            (std::vector<Contact>{{"Bead", "Ring", "enter3D"}, {"Ring", "Bead", "enter3D"}}))
      << "the floor is solid, not a trigger";
  // Floor top at -2.5, bead half-height 0.25.
  EXPECT_NEAR(bead->transform().position().y, -2.25f, 0.03f);
  EXPECT_NEAR(body->velocity().y, 0.f, 0.05f);
  EXPECT_EQ(bead->transform().position().z, 0.f);
  EXPECT_FALSE(log.containsError("")) << "nothing went wrong on the way";
}

// Colliders report their own changes to the world; each change below, made while nothing
// moves, must reach the fixture at the next step (a missed report keeps the old box).
TEST_F(Physics, ACollidersChangeReachesItsContactsWithoutAnyMove) {
  using engine::BoxCollider2D;
  using engine::Transform;
  struct Case {
    const char* what;
    float tipX;  // where the tip stands once it moved (the spot is at 0; 0.8 touches)
    bool spotTrigger;
    void (*change)(BoxCollider2D& spot, BoxCollider2D& tip, Transform& tipTransform);
    const char* heard;  // what the spot hears, or null for nothing
  };
  const Case cases[] = {
      {"the tip grows onto the spot", 2.5f, true,
       [](BoxCollider2D&, BoxCollider2D& tip, Transform&) {
         tip.setSize({6, 1});
       },
       "enter"},
      {"the tip's box shifts onto the spot", 2.5f, true,
       [](BoxCollider2D&, BoxCollider2D& tip, Transform&) {
         tip.setOffset({-2.5f, 0});
       },
       "enter"},
      {"the spot grows under the tip", 2.5f, true,
       [](BoxCollider2D& spot, BoxCollider2D&, Transform&) {
         spot.setSize({5, 5});
       },
       "enter"},
      {"the tip's object is scaled up", 2.5f, true,
       [](BoxCollider2D&, BoxCollider2D&, Transform& t) {
         t.setLocalScale({6, 1, 1});
       },
       "enter"},
      {"the spot becomes a trigger under the tip", 0.8f, false,
       [](BoxCollider2D& spot, BoxCollider2D&, Transform&) { spot.setTrigger(true); }, "enter"},
      {"the spot stops being a trigger", 0.8f, true,
       [](BoxCollider2D& spot, BoxCollider2D&, Transform&) { spot.setTrigger(false); }, "exit"},
      {"the tip's box shifts off the spot", 0.8f, true,
       [](BoxCollider2D&, BoxCollider2D& tip, Transform&) {
         tip.setOffset({3, 0});
       },
       "exit"},
      {"the spot shrinks from under the tip", 0.8f, true,
       [](BoxCollider2D& spot, BoxCollider2D&, Transform&) {
         spot.setSize({0.1f, 0.1f});
       },
       "exit"},
      {"the same size set again changes nothing", 0.8f, true,
       [](BoxCollider2D& spot, BoxCollider2D&, Transform&) {
         spot.setSize({1, 1});
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    contacts().clear();
    nlohmann::json doc = {
        {"objects",
         {{{"name", "Spot"},
           {"components",
            {{{"type", "BoxCollider2D"}, {"size", {1, 1}}, {"isTrigger", c.spotTrigger}},
             {{"type", "PhysicsProbe"}}}}},
          {{"name", "Tip"},
           {"transform", {{"position", {4, 0, 0}}}},
           {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 1}}}}}}}}};
    rt.loadSceneDocument(doc, c.what);
    rt.tick(kDt);
    GameObject* tip = rt.findByPath("Tip");
    tip->transform().setPosition({c.tipX, 0, 0});
    rt.runFrames(2);
    contacts().clear();
    c.change(*rt.findByPath("Spot")->getComponent<BoxCollider2D>(),
             *tip->getComponent<BoxCollider2D>(), tip->transform());
    rt.runFrames(2);
    std::vector<Contact> expected;
    if (c.heard) expected.push_back({"Spot", "Tip", c.heard});
    EXPECT_EQ(contacts(), expected);
  }
}

// The same for the body world: a 3D trigger reshaped under a resting kinematic body.
TEST_F(Physics, A3DColliderChangeReachesItsContactsWithoutAnyMove) {
  using engine::BoxCollider;
  struct Case {
    const char* what;
    bool mouthTrigger;
    void (*change)(BoxCollider& mouth);
  };
  const Case cases[] = {
      {"the mouth grows", true,
       [](BoxCollider& m) {
         m.setSize({6, 1, 1});
       }},
      {"the mouth's centre moves", true,
       [](BoxCollider& m) {
         m.setCenter({2.5f, 0, 0});
       }},
      {"the mouth becomes a trigger", false,
       [](BoxCollider& m) {
         m.setSize({6, 1, 1});
         m.setTrigger(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    contacts().clear();
    nlohmann::json doc = {
        {"objects",
         {{{"name", "Mouth"},
           {"components",
            {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}, {"isTrigger", c.mouthTrigger}},
             {{"type", "PhysicsProbe"}}}}},
          {{"name", "Cake"},
           {"transform", {{"position", {2.5, 0, 0}}}},
           {"components",
            {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
             {{"type", "Rigidbody"}, {"isKinematic", true}}}}}}}};
    rt.loadSceneDocument(doc, c.what);
    rt.runFrames(3);
    ASSERT_TRUE(contacts().empty());
    c.change(*rt.findByPath("Mouth")->getComponent<BoxCollider>());
    rt.runFrames(2);
    EXPECT_EQ(contacts(), (std::vector<Contact>{{"Mouth", "Cake", "enter3D"}}));
  }
}

}  // namespace
