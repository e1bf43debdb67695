// What the frame keeps instead of working out again: world transforms (refreshed when an
// ancestor moved, and a version that tells physics what moved), template masters copied as
// objects, searches that stop at the first match, and one object's place in a canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "CoreTestComponents.h"
#include "engine/SceneLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

using nlohmann::json;

namespace {

// Counts entries only. An overlap that lasts adds nothing, so a test can tell one new meeting from
// a continued one by the number alone.
class CountingSpot : public engine::Behaviour {
 public:
  int enters = 0;

 protected:
  void OnTriggerEnter2D(engine::Collider2D&) override { ++enters; }
};

TEST(WorldTransform, FollowsEveryChangeUpTheChainOnceAsked) {
  engine::Runtime rt(test_support::coreOptions());
  engine::GameObject& root = rt.createObject("Root");
  engine::GameObject& arm = rt.createObject("Arm", &root.transform());
  engine::GameObject& hand = rt.createObject("Hand", &arm.transform());
  hand.transform().setLocalPosition({1, 0, 0});
  // This read must come before the moves below: it leaves a kept value behind, and the later
  // checks then fail if a change higher up does not make it stale.
  EXPECT_FLOAT_EQ(hand.transform().position().x, 1.f);  // worked out and kept

  // The version is compared only for being different, so the test does not depend on how far one
  // change advances it.
  const auto seen = hand.transform().worldVersion();
  root.transform().setLocalPosition({0, 2, 0});  // two levels up
  EXPECT_NE(hand.transform().worldVersion(), seen);
  EXPECT_FLOAT_EQ(hand.transform().position().y, 2.f);
  // The hand's local (1, 0) turned by 90 degrees becomes (0, 1). With the root at (0, 2) that
  // gives (0, 3).
  arm.transform().setLocalEulerAngles({0, 0, 90});
  EXPECT_NEAR(hand.transform().position().x, 0.f, 1e-5f);
  EXPECT_NEAR(hand.transform().position().y, 3.f, 1e-5f);
  EXPECT_FLOAT_EQ(hand.transform().eulerAngles().z, 90.f);
  // The arm sits at the root's origin, so the root's scale doubles the hand's offset from (0, 1)
  // to (0, 2). Added to the root's own y of 2, this makes 4.
  root.transform().setLocalScale({2, 2, 1});
  EXPECT_NEAR(hand.transform().position().y, 4.f, 1e-5f);
  EXPECT_FLOAT_EQ(hand.transform().lossyScale().x, 2.f);

  // Moving to another parent keeps the world place and goes on following the new parent.
  engine::GameObject& other = rt.createObject("Other");
  other.transform().setLocalPosition({10, 0, 0});
  // Before the change the hand stands at (0, 4) in the world, and it must still do so under a
  // parent at (10, 0). Raising that parent by 1 then takes it to 5.
  hand.transform().setParent(&other.transform());
  EXPECT_NEAR(hand.transform().position().y, 4.f, 1e-5f);
  other.transform().setLocalPosition({10, 1, 0});
  EXPECT_NEAR(hand.transform().position().y, 5.f, 1e-5f);

  // An unrelated move leaves the version alone.
  const auto now = hand.transform().worldVersion();
  // The root is no longer above the hand, so a version that changed here would report a move that
  // never reached it.
  root.transform().setLocalPosition({5, 5, 0});
  EXPECT_EQ(hand.transform().worldVersion(), now);
}

// Two trigger boxes start apart and are brought together first by a parent's move, then by a size
// change with no move at all.
TEST(WorldTransform, PhysicsSeesAColliderMovedThroughItsParent) {
  engine::Runtime rt(test_support::coreOptions());
  engine::GameObject& spot = rt.createObject("Spot");
  auto& box = spot.addComponent<engine::BoxCollider2D>();
  box.setSize({1, 1});
  box.setTrigger(true);
  auto& counter = spot.addComponent<CountingSpot>();
  engine::GameObject& tool = rt.createObject("Tool");
  // The spot's box reaches from -0.5 to 0.5 in x, and the tip's from 4.9 to 5.1, so they start
  // well apart.
  tool.transform().setPosition({5, 0, 0});
  engine::GameObject& tip = rt.createObject("Tip", &tool.transform());
  auto& tipBox = tip.addComponent<engine::BoxCollider2D>();
  tipBox.setSize({0.2f, 0.2f});
  tipBox.setTrigger(true);
  rt.runFrames(2);
  // A zero here is what lets the count of 1 below be put down to the tool's move.
  ASSERT_EQ(counter.enters, 0);
  // Only the tool moves; its tip is carried onto the spot.
  tool.transform().setPosition({0, 0, 0});
  rt.runFrames(1);
  EXPECT_EQ(counter.enters, 1);
  // A collider grown in place is still seen without any move.
  tool.transform().setPosition({1.5f, 0, 0});
  // At x = 1.5 the small tip covers 1.4 to 1.6, clear of the spot's edge at 0.5. This frame ends
  // the first overlap, without which growing the box could not count as a new entry.
  rt.runFrames(1);
  // A width of 2.5 around x = 1.5 covers 0.25 to 2.75 and so reaches over the spot's edge at 0.5.
  // No transform changes, so physics has to notice the size itself.
  tipBox.setSize({2.5f, 0.2f});
  rt.runFrames(1);
  EXPECT_EQ(counter.enters, 2);
}

// Physics looks only at the bodies whose transform told it of a move. Each way a collider's
// object can come to stand elsewhere must reach it: the tip starts 3 units right of the spot
// and every change below brings it onto the spot, with no other move in the frame.
TEST(WorldTransform, PhysicsHearsEveryWayAColliderComesToStandElsewhere) {
  using engine::GameObject;
  // Holds references into the runtime of one loop pass, so it must not be kept beyond that pass.
  struct Scene {
    engine::Runtime& rt;
    GameObject& tool;   // the tip's parent, at (3, 0)
    GameObject& tip;    // at the tool's origin
    // The handover case passes false to keep the tip's local values, so its local (0, 0, 0) lands
    // here. Keeping the world place would leave it at x = 3.
    GameObject& other;  // a free object at (0, 0)
  };
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture anything and must reach all they
    // change through the Scene.
    void (*change)(Scene& s);
  };
  const Case cases[] = {
      {"the tip moves itself",
       [](Scene& s) {
         // This sets a world position: the tool stays at x = 3 and the tip's local x becomes -3.
         s.tip.transform().setPosition({0, 0, 0});
       }},
      {"the tool carries it",
       [](Scene& s) {
         s.tool.transform().setPosition({0, 0, 0});
       }},
      {"the tool turns about a point that puts the tip on the spot",
       [](Scene& s) {
         // The local (0, 1.5) turned by 90 degrees becomes (-1.5, 0), which the tool at (1.5, 0)
         // carries to the origin. The turn alone makes the meeting, as the frame before it sees
         // the tip at (1.5, 1.5).
         s.tip.transform().setLocalPosition({0, 1.5f, 0});
         s.tool.transform().setPosition({1.5f, 0, 0});
         s.rt.runFrames(1);  // now at (1.5, 1.5): off the spot
         s.tool.transform().setLocalEulerAngles({0, 0, 90});
       }},
      {"the tool shrinks towards the origin with the tip out at (3, 0)",
       [](Scene& s) {
         // The tool already stands on the spot, with the tip 3 units out. Scaling by 0.1 brings
         // the tip to x = 0.3, inside the spot's edge at 0.5, while the tool's position and the
         // tip's local one stay as they were.
         s.tool.transform().setPosition({0, 0, 0});
         s.tip.transform().setLocalPosition({3, 0, 0});
         s.rt.runFrames(1);
         s.tool.transform().setLocalScale({0.1f, 0.1f, 1});
       }},
      {"the tip is handed to an object over the spot",
       [](Scene& s) { s.tip.transform().setParent(&s.other.transform(), false); }},
      {"the tool moves, then the tip, in one frame",
       [](Scene& s) {
         // The two changes cancel out: 5 - 5 = 0. No frame runs between them, so physics must use
         // the place after both and not the one after the first.
         s.tool.transform().setPosition({5, 0, 0});
         s.tip.transform().setLocalPosition({-5, 0, 0});
       }},
      {"the tip's collider was switched off and on again",
       [](Scene& s) {
         auto* box = s.tip.getComponent<engine::BoxCollider2D>();
         // A frame runs after each switch, so physics meets the collider as gone and then as back.
         // The move afterwards checks that it listens to the transform again.
         box->setEnabled(false);
         s.rt.runFrames(1);
         box->setEnabled(true);
         s.rt.runFrames(1);
         s.tip.transform().setPosition({0, 0, 0});
       }},
      {"a 3D collider the tip also had was switched off",
       [](Scene& s) {
         // Both colliders share one transform. Dropping the 3D one must not stop the 2D one from
         // hearing of moves.
         auto& solid = s.tip.addComponent<engine::BoxCollider>();
         s.rt.runFrames(1);
         solid.setEnabled(false);
         s.rt.runFrames(1);
         s.tip.transform().setPosition({0, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new runtime for each case keeps colliders, overlaps and counts from leaking into the next.
    engine::Runtime rt(test_support::coreOptions());
    GameObject& spot = rt.createObject("Spot");
    auto& box = spot.addComponent<engine::BoxCollider2D>();
    box.setSize({1, 1});
    box.setTrigger(true);
    auto& counter = spot.addComponent<CountingSpot>();
    GameObject& tool = rt.createObject("Tool");
    tool.transform().setPosition({3, 0, 0});
    GameObject& tip = rt.createObject("Tip", &tool.transform());
    // Only the spot is a trigger here, unlike in the test above where both boxes are; one trigger
    // of the pair is enough for the callback.
    tip.addComponent<engine::BoxCollider2D>().setSize({0.2f, 0.2f});
    GameObject& other = rt.createObject("Other");
    // The tip has moved once (so it can meet triggers) and rests off the spot.
    tool.transform().setPosition({3.5f, 0, 0});
    rt.runFrames(2);
    // Back at x = 3 the tip covers 2.9 to 3.1. The frames that follow use up this move, so the one
    // under test is the only news left.
    tool.transform().setPosition({3, 0, 0});
    rt.runFrames(2);
    ASSERT_EQ(counter.enters, 0);
    Scene s{rt, tool, tip, other};
    c.change(s);
    // A single frame is allowed: a change heard one frame late fails the case.
    rt.runFrames(1);
    EXPECT_EQ(counter.enters, 1);
  }
}

// Each test gets a new runtime, and so masters and copies of its own. The options must lead to a
// "Badge" template with a TestFields component and a child.
class Templates : public ::testing::Test {
 protected:
  engine::Runtime rt{test_support::coreOptions()};
};

TEST_F(Templates, CopiesAreIndependentLiveObjectsAndTheMasterStaysHidden) {
  engine::GameObject* a = rt.instantiate(engine::Prefab{"Badge"});
  // The first copy is altered before the second is made. Were the second taken from the first, it
  // would show "changed" and a child at y = 7.
  a->getComponent<TestFields>()->label = "changed";
  a->transform().child(0)->setLocalPosition({7, 7, 0});
  engine::GameObject* b = rt.instantiate(engine::Prefab{"Badge"});
  auto* fb = b->getComponent<TestFields>();
  EXPECT_EQ(fb->label, "badge") << "a copy is made from the template, not from another copy";
  EXPECT_FLOAT_EQ(b->transform().child(0)->position().y, 0.5f);
  // References inside a template must be turned to the same copy: this one has to lead to b's
  // child, not to a's or the master's.
  EXPECT_EQ(fb->other.get(), &b->transform().child(0)->gameObject());
  // Only the copies are in the scene: searches and the roots never meet the master.
  EXPECT_EQ(rt.find("Badge"), nullptr);
  // The two are a and b; a third would be the master showing up in the search.
  EXPECT_EQ(rt.findObjectsOfType<TestFields>(true).size(), 2u);
  EXPECT_EQ(rt.roots().size(), 2u);
  // Masters outlive scene loads; copies made after one are whole.
  rt.loadSceneDocument(json::parse(R"({"objects": [{"name": "Fresh"}]})"), "next");
  engine::GameObject* c = rt.instantiate(engine::Prefab{"Badge"});
  // In the template this reference leads to its own component, so in a copy it must lead to the
  // copy's component.
  EXPECT_EQ(c->getComponent<TestFields>()->peer.get(), c->getComponent<TestFields>());
  // The scene load removed a and b, which leaves only c.
  EXPECT_EQ(rt.findObjectsOfType<TestFields>(true).size(), 1u);
}

TEST(TemplateCopies, GetTheirLifecycleAndABrokenTemplateStaysAnErrorEachTime) {
  // The journal is shared by the whole test program, so lines from earlier tests would spoil the
  // counts.
  test_support::journal().clear();
  const auto dir = test_support::scratchDir("templates");
  std::filesystem::create_directories(dir / "prefabs");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the runtime reads it.
  std::ofstream(dir / "prefabs" / "Watched.json")
      << R"({"object": {"name": "Watched", "components": [{"type": "TestRecorder"}]}})";
  std::ofstream(dir / "prefabs" / "Broken.json")
      << R"({"object": {"name": "Broken", "components": [{"type": "NoSuchType"}]}})";
  engine::Runtime::Options o = test_support::coreOptions();
  // The folder has to be set before the runtime is built from these options.
  o.assetsDir = dir;
  engine::Runtime rt(o);
  // Two copies, so the second, made when the master already exists, is also shown to get its own
  // Awake and Start.
  rt.instantiate(engine::Prefab{"Watched"});
  rt.instantiate(engine::Prefab{"Watched"});
  rt.runFrames(1);
  const auto& log = test_support::journal();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Watched(Clone).Awake"), 2)
      << ::testing::PrintToString(log);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Watched(Clone).Start"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Watched.Awake"), 0) << "the master never wakes";
  // The second attempt matters: a half-built master kept from the first failure could otherwise
  // pass for a good one.
  for (int i = 0; i < 2; ++i)
    EXPECT_THROW(rt.instantiate(engine::Prefab{"Broken"}), engine::SceneError) << "attempt " << i;
}

TEST(Finding, TheFirstActiveMatchInHierarchyOrderSceneObjectsBeforeKeptOnes) {
  engine::Runtime rt(test_support::coreOptions());
  engine::GameObject& kept = rt.createObject("Twin");
  // Without this the scene load below would remove the object. It was also created first, so
  // coming last in the search is due to its being kept and not to its age.
  rt.dontDestroyOnLoad(kept);
  rt.loadSceneDocument(json::parse(R"({"objects": [
    {"name": "Off", "active": false, "children": [{"name": "Twin", "tag": "mask"}]},
    {"name": "A", "children": [{"name": "Twin", "tag": "mask"}]},
    {"name": "Twin", "tag": "mask"}]})"),
                       "find");
  EXPECT_EQ(rt.find("Twin"), rt.findByPath("A/Twin")) << "first active one, parents' order";
  EXPECT_EQ(rt.findWithTag("mask"), rt.findByPath("A/Twin"));
  // The two are A/Twin and the scene's root Twin. The kept Twin has no tag, and the one under Off
  // is inactive through its parent.
  EXPECT_EQ(rt.findAllWithTag("mask").size(), 2u) << "none under an inactive object";
  engine::GameObject* sceneTwin = nullptr;  // the scene's own root of that name
  // Two roots are called Twin, so the name alone cannot pick the scene's; comparing with the kept
  // object's address does.
  for (engine::GameObject* r : rt.roots())
    if (r->name == "Twin" && r != &kept) sceneTwin = r;
  ASSERT_NE(sceneTwin, nullptr);
  // Only the parent is switched off, and that must be enough to take A/Twin out of the search.
  rt.findByPath("A")->setActive(false);
  EXPECT_EQ(rt.find("Twin"), sceneTwin);
  sceneTwin->setActive(false);
  EXPECT_EQ(rt.find("Twin"), &kept) << "the kept objects come after the scene's";
  EXPECT_EQ(rt.findObjectOfType<TestFields>(), nullptr);
}

TEST(UiPlace, OneObjectLaidOutAsTheWholeLayoutWouldPlaceIt) {
  engine::Runtime rt(test_support::coreOptions());
  rt.loadSceneDocument(json::parse(R"({"objects": [
    {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "components": [{"type": "UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1],
        "sizeDelta": [400, 100], "anchoredPosition": [-250, -80]}], "children": [
        {"name": "Icon", "components": [{"type": "UiRect", "anchorMin": [0, 0.5],
          "anchorMax": [0, 0.5], "sizeDelta": [80, 80], "anchoredPosition": [50, 0]}]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "UiRect"}]}]},
    {"name": "World"}]})"),
                       "ui");
  auto* ui = rt.system<engine::UiSystem>();
  engine::UiSystem::Node placed;
  // The icon hangs on the bar's left edge and the bar on the canvas corner, so a right answer
  // needs the whole chain of parents and not just the icon's own rectangle.
  ASSERT_TRUE(ui->place(*rt.findByPath("Hud/Bar/Icon"), placed));
  const engine::UiSystem::Node* full = nullptr;
  for (const auto& n : ui->layout())
    if (n.object == rt.findByPath("Hud/Bar/Icon")) full = &n;
  ASSERT_NE(full, nullptr);
  // The centre is taken through the matrix on both sides, so a fault in either the rectangle or
  // the matrix would show as different points.
  const engine::Vec2 a = placed.hitMatrix.apply(placed.rectMin + placed.rectSize / 2);
  const engine::Vec2 b = full->hitMatrix.apply(full->rectMin + full->rectSize / 2);
  EXPECT_FLOAT_EQ(a.x, b.x);
  EXPECT_FLOAT_EQ(a.y, b.y);
  // An inactive object and one without a canvas above it have no place, which the call reports by
  // returning false.
  EXPECT_FALSE(ui->place(*rt.findByPath("Hud/Hidden"), placed));
  EXPECT_FALSE(ui->place(*rt.findByPath("World"), placed));
}

}  // namespace
