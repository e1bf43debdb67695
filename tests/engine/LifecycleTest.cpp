// The order of lifecycle calls on load, activation and destruction, Refs after destruction,
// and scene replacement with a kept object.
#include <gtest/gtest.h>

#include "CoreTestComponents.h"
#include "engine/Registry.h"

using engine::GameObject;
using nlohmann::json;
using test_support::journal;

namespace {

// nlohmann reads a brace list of pairs that each start with a string as an object, so lists are
// spelled with json::array to keep them from being taken for one. An object made with active false
// is loaded and can be found by path, but its recorder logs nothing until it is first switched on.
json recorderObject(const std::string& name, json children = json::array(), bool active = true) {
  return {{"name", name},
          {"active", active},
          {"components", json::array({{{"type", "TestRecorder"}}})},
          {"children", children}};
}

class Lifecycle : public ::testing::Test {
 protected:
  // The journal outlives a single test while the runtime is built anew for each one, so lines left
  // by an earlier test, or by its runtime going away, must be dropped before anything is compared.
  void SetUp() override { journal().clear(); }
  engine::Runtime rt{test_support::coreOptions()};
};

TEST_F(Lifecycle, LoadActivateAndDestroyInDocumentedOrder) {
  json doc = {{"objects", json::array({recorderObject("A", json::array({recorderObject("A1")})),
                                       recorderObject("B", json::array(), false)})}};
  // Awake and OnEnable run inside this call, with no tick needed. Each object finishes both before
  // its child begins, and the inactive B adds no line.
  rt.loadSceneDocument(doc, "test");
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable"}));

  journal().clear();
  // Start waits for the first frame after activation. The journal is cleared before each stage so
  // that the exact comparison covers that stage alone.
  rt.tick(1 / 60.f);
  EXPECT_EQ(journal(), (std::vector<std::string>{"A.Start", "A1.Start"}));

  journal().clear();
  GameObject* a = rt.findByPath("A");
  ASSERT_NE(a, nullptr);
  // Only A's own flag changes, yet A1 is disabled too because activity follows the hierarchy.
  a->setActive(false);
  EXPECT_EQ(journal(), (std::vector<std::string>{"A.OnDisable", "A1.OnDisable"}));

  journal().clear();
  rt.findByPath("B")->setActive(true);  // first activation: Awake then OnEnable, Start next frame
  EXPECT_EQ(journal(), (std::vector<std::string>{"B.Awake", "B.OnEnable"}));
  rt.tick(1 / 60.f);
  // The journal still holds B's Awake and OnEnable from before the tick, so only its last line is
  // compared. A is switched off and adds nothing.
  EXPECT_EQ(journal().back(), "B.Start");

  journal().clear();
  // The lookup works although A is inactive. A Ref is held rather than a pointer because it is
  // read again after the object is gone.
  engine::Ref<engine::GameObject> child = rt.findByPath("A/A1");
  // Only the parent is named here; the Ref to A1 shows that its children go with it, and at the
  // same moment.
  rt.destroy(a);
  EXPECT_TRUE(child) << "destruction waits for the end of the frame";
  rt.tick(1 / 60.f);
  // Inactive objects were disabled already; only OnDestroy comes now, parent first.
  EXPECT_EQ(journal(), (std::vector<std::string>{"A.OnDestroy", "A1.OnDestroy"}));
  EXPECT_FALSE(child);
  EXPECT_EQ(rt.findByPath("A"), nullptr);
}

// Behaviours without an Update of their own drop out of the frame's walk; those with one
// must still be called, in creation order, through every change between frames.
TEST_F(Lifecycle, UpdatesKeepCreationOrderAmongBehavioursWithoutOne) {
  auto updater = [](const std::string& name) {
    return json{{"name", name},
                {"components", json::array({{{"type", "TestRecorder"}, {"updates", true}}})}};
  };
  // These objects stand between the updaters, so leaving them out of the walk shifts the places of
  // B and C, which is where an ordering mistake would show.
  auto idle = [](const std::string& name) {
    return json{{"name", name}, {"components", json::array({{{"type", "TestFields"}}})}};
  };
  json doc = {
      {"objects", json::array({updater("A"), idle("X"), updater("B"), idle("Y"), updater("C")})}};
  rt.loadSceneDocument(doc, "test");
  // The steps build on each other: each change meets the scene as the step before left it, so
  // reordering them changes the expected lists. The lambdas capture nothing, which lets them
  // convert to plain function pointers, and so they take the runtime as a parameter.
  struct Step {
    const char* what;
    void (*change)(engine::Runtime& rt);
    std::vector<std::string> updates;  // in the second frame after the change
  };
  // Switching B off and on again must put it back between A and C. An order by time of enabling
  // would give A, C, B instead.
  const Step steps[] = {
      {"nothing changes", [](engine::Runtime&) {}, {"A.Update", "B.Update", "C.Update"}},
      {"B is switched off",
       [](engine::Runtime& rt) { rt.findByPath("B")->setActive(false); },
       {"A.Update", "C.Update"}},
      {"B is switched on again",
       [](engine::Runtime& rt) { rt.findByPath("B")->setActive(true); },
       {"A.Update", "B.Update", "C.Update"}},
      {"an idle object goes",
       [](engine::Runtime& rt) { rt.destroy(rt.findByPath("X")); },
       {"A.Update", "B.Update", "C.Update"}},
      {"an idle behaviour joins an updater",
       [](engine::Runtime& rt) { rt.findByPath("B")->addComponent<TestFields>(); },
       {"A.Update", "B.Update", "C.Update"}},
      {"a new updater comes last",
       [](engine::Runtime& rt) {
         // The component has already joined the object when the flag is set, so its Awake has run
         // by then.
         rt.createObject("D").addComponent<TestRecorder>().updates = true;
       },
       {"A.Update", "B.Update", "C.Update", "D.Update"}},
      {"the first updater goes",
       [](engine::Runtime& rt) { rt.destroy(rt.findByPath("A")); },
       {"B.Update", "C.Update", "D.Update"}},
  };
  // These frames get the Start calls over with and let the walk settle before the first change.
  rt.runFrames(2);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(rt);
    // The first frame after a change absorbs its side effects, such as a pending destruction or a
    // new component's Start. Its lines are thrown away and only the next frame is judged.
    rt.tick(1 / 60.f);
    journal().clear();
    rt.tick(1 / 60.f);
    std::vector<std::string> updates;
    for (const std::string& line : journal())
      if (line.ends_with(".Update")) updates.push_back(line);
    EXPECT_EQ(updates, step.updates);
  }
}

// OnDestroy is owed only to a behaviour that has had its Awake. A in the first test was inactive
// as well when destroyed, but it had woken earlier and so did get the call.
TEST_F(Lifecycle, NeverActivatedObjectGetsNoCallbacksWhenDestroyed) {
  json doc = {{"objects", json::array({recorderObject("Hidden", json::array(), false)})}};
  rt.loadSceneDocument(doc, "test");
  rt.destroy(rt.findByPath("Hidden"));
  rt.tick(1 / 60.f);
  EXPECT_TRUE(journal().empty());
}

TEST_F(Lifecycle, DisabledBehaviourStartsOnlyWhenEnabled) {
  json doc = {{"objects", json::array({{{"name", "C"},
                                        {"components", json::array({{{"type", "TestRecorder"},
                                                                     {"enabled", false},
                                                                     {"updates", true}}})}}})}};
  rt.loadSceneDocument(doc, "test");
  rt.runFrames(2);
  // The object is active, so Awake runs even for a disabled behaviour, while OnEnable, Start and
  // Update are all held back through both frames.
  EXPECT_EQ(journal(), (std::vector<std::string>{"C.Awake"}));
  journal().clear();
  rt.findByPath("C")->getComponent<TestRecorder>()->setEnabled(true);
  rt.tick(1 / 60.f);
  // Start and the first Update share one frame, in that order.
  EXPECT_EQ(journal(), (std::vector<std::string>{"C.OnEnable", "C.Start", "C.Update"}));
}

TEST_F(Lifecycle, RefsReadNullAfterDestructionOfObjectOrComponent) {
  GameObject& o = rt.createObject("Thing");
  auto& counter = o.addComponent<TestCounter>();
  engine::Ref<GameObject> objRef = &o;
  engine::Ref<TestCounter> compRef = &counter;
  // Destroying a component leaves its object alive. The reference `counter` dangles after the next
  // tick, so only the Ref may be asked from then on.
  rt.destroy(&counter);
  rt.tick(1 / 60.f);
  EXPECT_TRUE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(o.getComponent<TestCounter>(), nullptr);
  rt.destroy(&o, 0.5f);
  // At 1/60 s a frame, 20 frames are about 0.33 s, short of the 0.5 s delay; the 15 that follow
  // bring it to about 0.58 s.
  rt.runFrames(20);
  EXPECT_TRUE(objRef) << "a delayed destroy waits its delay";
  rt.runFrames(15);
  EXPECT_FALSE(objRef);
}

TEST_F(Lifecycle, SceneReplaceKeepsSurvivingObjectAndDropsTheRest) {
  rt.loadSceneDocument({{"objects", json::array({recorderObject("Music"), recorderObject("Old")})}},
                       "first");
  rt.dontDestroyOnLoad(*rt.findByPath("Music"));
  // This frame uses up the pending Start calls, which would otherwise mix into the journal of the
  // switch.
  rt.tick(1 / 60.f);
  journal().clear();

  rt.loadScene("Second");  // assets_core/scenes/Second.json
  EXPECT_EQ(rt.sceneName(), "first") << "the switch waits for the end of the frame";
  rt.tick(1 / 60.f);
  EXPECT_EQ(rt.sceneName(), "Second");
  EXPECT_NE(rt.find("Music"), nullptr);
  EXPECT_EQ(rt.find("Old"), nullptr);
  EXPECT_NE(rt.find("New"), nullptr);
  // Music has no line at all: it is neither disabled nor woken again. Old is torn down completely
  // before New wakes, and New's Start is still to come because the switch happens at the end of
  // the frame.
  EXPECT_EQ(journal(), (std::vector<std::string>{"Old.OnDisable", "Old.OnDestroy", "New.Awake",
                                                 "New.OnEnable"}));
}

TEST_F(Lifecycle, ASceneWithErrorsLeavesTheRunningSceneInPlace) {
  rt.loadSceneDocument({{"objects", json::array({recorderObject("Keep")})}}, "first");
  json bad = {{"objects",
               json::array({{{"name", "X"}, {"components", json::array({{{"type", "Nope"}}})}}})}};
  // The unknown component type makes the load throw while the running scene is still untouched, so
  // a caller can catch the error and carry on.
  EXPECT_THROW(rt.loadSceneDocument(bad, "bad"), engine::SceneError);
  EXPECT_EQ(rt.sceneName(), "first");
  EXPECT_NE(rt.find("Keep"), nullptr);
  EXPECT_EQ(rt.find("X"), nullptr);
}

}  // namespace

// ---------------------------------------------------------------- changes during propagation

namespace {

// Switches its parent off in its OnEnable (a panel that closes itself as it opens).
class TestClosesParent : public engine::Behaviour {
 protected:
  void OnEnable() override {
    // The line is written before the parent is switched off, since that call logs P.OnDisable
    // before it returns.
    test_support::journal().push_back(gameObject().name + ".OnEnable");
    // This runs while the parent's own activation is still going through its children, so the walk
    // has to notice the change before it reaches the next sibling. A root object has no parent and
    // is left alone.
    if (engine::Transform* p = transform().parent()) p->gameObject().setActive(false);
  }
};
SALON_COMPONENT(TestClosesParent);

// Records the field it was given, as Awake and OnEnable see it.
class TestReadsField : public engine::Behaviour {
 public:
  // Zero is what the log shows when nothing was set before the callback ran.
  int value = 0;
  void fields(engine::Fields& f) override { f("value", value); }

 protected:
  void Awake() override { log("Awake"); }
  void OnEnable() override { log("OnEnable"); }

 private:
  // The value is part of the line, as in "Made.Awake 7", so one comparison proves both the order
  // of calls and what each of them saw.
  void log(const char* what) {
    test_support::journal().push_back(gameObject().name + "." + what + " " + std::to_string(value));
  }
};
SALON_COMPONENT(TestReadsField);

json closerObject(const std::string& name) {
  return {{"name", name}, {"components", json::array({{{"type", "TestClosesParent"}}})}};
}

// A sibling after the one that switches the parent off must not wake while it is inactive;
// it wakes when the parent is switched on again.
TEST_F(Lifecycle, AnObjectSwitchedOffDuringActivationIsNotWoken) {
  struct Case {
    const char* name;
    bool startsActive;  // P active in the file (scene load) or switched on later
  };
  for (const Case c : {Case{"scene load", true}, Case{"activation", false}}) {
    SCOPED_TRACE(c.name);
    rt.loadSceneDocument({{"objects", json::array()}}, "empty");  // the last case's scene goes
    // Clearing comes after the empty scene is loaded because unloading the previous case's panel
    // writes lines too.
    journal().clear();
    json panel = recorderObject("P", json::array({closerObject("C1"), recorderObject("C2")}),
                                c.startsActive);
    rt.loadSceneDocument({{"objects", json::array({panel})}}, "test");
    GameObject& p = *rt.findByPath("P");
    // In the scene load case the panel has already opened and closed itself inside the load, so
    // both cases arrive at the same state here.
    if (!c.startsActive) p.setActive(true);
    EXPECT_FALSE(p.activeSelf());
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"P.Awake", "P.OnEnable", "C1.OnEnable", "P.OnDisable"}));
    EXPECT_FALSE(rt.findByPath("P/C2")->activeInHierarchy());

    journal().clear();
    rt.findByPath("P/C1")->setActive(false);  // so that the panel stays open this time
    p.setActive(true);
    // P was woken the first time, so it gets OnEnable alone, while C2 gets the Awake it was denied
    // before.
    EXPECT_EQ(journal(), (std::vector<std::string>{"P.OnEnable", "C2.Awake", "C2.OnEnable"}));
  }
}

TEST_F(Lifecycle, AddComponentWithFieldsSetsThemBeforeAwake) {
  GameObject& o = rt.createObject("Made");
  // The callback receives the finished component before its Awake, which is the moment for values
  // that Awake depends on.
  o.addComponent<TestReadsField>([](TestReadsField& c) { c.value = 7; });
  EXPECT_EQ(journal(), (std::vector<std::string>{"Made.Awake 7", "Made.OnEnable 7"}));

  // The plain form runs Awake before the caller can set anything.
  journal().clear();
  GameObject& plain = rt.createObject("Plain");
  plain.addComponent<TestReadsField>().value = 7;
  EXPECT_EQ(journal(), (std::vector<std::string>{"Plain.Awake 0", "Plain.OnEnable 0"}));

  // On an inactive object the fields wait, with the component, for the first activation.
  journal().clear();
  GameObject& later = rt.createObject("Later");
  later.setActive(false);
  later.addComponent<TestReadsField>([](TestReadsField& c) { c.value = 3; });
  EXPECT_TRUE(journal().empty());
  later.setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"Later.Awake 3", "Later.OnEnable 3"}));
}

}  // namespace
