// Strict scene loading: field binding, references, templates, copies and the errors that
// name the file, the object path and the field.
#include <gtest/gtest.h>

#include <fstream>

#include "CoreTestComponents.h"
#include "engine/SceneLoader.h"

using nlohmann::json;

namespace {

// Drives scene documents, templates and whole asset folders through a runtime, then compares
// either the live objects or the exact error lines. Most tests parse JSON in place and hand it to
// loadSceneDocument, whose optional last argument is the file name that opens an error line. A
// load either builds objects, which are looked up by path and checked field by field, or throws a
// SceneError whose list of errors is checked. Each fixture test gets its own runtime, but the
// cases looped over within one test share it. The last test writes its own assets folder, because
// checking and loading by name both work from files.
class Loading : public ::testing::Test {
 protected:
  engine::Runtime rt{test_support::coreOptions()};
};

TEST_F(Loading, BindsEveryKindOfFieldAndResolvesReferencesAfterAllObjectsExist) {
  // Main stands before Later in the list, so its references point forward and can resolve only
  // after the whole list is built. A bare "@Later" fills an object field or a transform field, and
  // "#TestFields" picks out a component.
  json doc = json::parse(R"({"objects": [
    {"name": "Main", "components": [{"type": "TestFields", "count": 3, "speed": 2, "flag": true,
      "label": "hi", "where": [1, 2, 3], "tint": "#FF000080", "numbers": [4, 5],
      "other": "@Later/Child", "otherTransform": "@Later", "peer": "@Later#TestFields",
      "list": ["@Later", "@Later/Child"], "prefab": "prefab:Badge",
      "onTap": {"target": "@Later", "method": "Tick", "arg": 7}}]},
    {"name": "Later", "transform": {"position": [1, 0, 0], "rotation": 90, "scale": 2},
     "components": [{"type": "TestFields"}, {"type": "TestCounter"}],
     "children": [{"name": "Child", "tag": "mask", "active": false}]}]})");
  rt.loadSceneDocument(doc, "t");
  auto* f = rt.findByPath("Main")->getComponent<TestFields>();
  engine::GameObject* later = rt.findByPath("Later");
  engine::GameObject* child = rt.findByPath("Later/Child");
  EXPECT_EQ(f->count, 3);
  EXPECT_FLOAT_EQ(f->speed, 2.f);
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->label, "hi");
  EXPECT_EQ(f->where, engine::Vec3(1, 2, 3));
  // The last two digits of #FF000080 are the alpha: hex 80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(f->tint.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(f->numbers, (std::vector<int>{4, 5}));
  EXPECT_EQ(f->other.get(), child);
  EXPECT_EQ(f->otherTransform.get(), &later->transform());
  EXPECT_EQ(f->peer.get(), later->getComponent<TestFields>());
  ASSERT_EQ(f->list.size(), 2u);
  EXPECT_EQ(f->list[1].get(), child);
  EXPECT_EQ(f->prefab.name, "Badge");
  EXPECT_EQ(child->tag, "mask");
  EXPECT_FALSE(child->activeSelf());
  EXPECT_EQ(rt.find("Child"), nullptr) << "find sees active objects only";
  // A single number as scale fills all three axes.
  EXPECT_EQ(later->transform().localScale(), engine::Vec3(2, 2, 2));
  // Child at the parent's origin, parent rotated 90 degrees and scaled by 2.
  EXPECT_NEAR(later->transform().localToWorld().apply({1, 0}).y, 2.f, 1e-5);

  // The scene gives this call the argument 7. Had it been passed on, lastInt would no longer be 0.
  f->onTap.send();
  EXPECT_EQ(later->getComponent<TestCounter>()->lastInt, 0);  // Tick takes no argument...
  EXPECT_EQ(later->getComponent<TestCounter>()->calls, 1);    // ...and ignores the one given
}

struct ErrorCase {
  const char* name;
  // The text of the "objects" list alone; the loop wraps it into a document.
  const char* objects;
  const char* expected;  // the whole error line
};

TEST_F(Loading, StrictErrorsNameFileObjectPathAndField) {
  // Each case holds one fault, so one line is expected. Object names are joined with "/" from the
  // root, and list entries are counted from 0: in [1, "x"] the string is numbers[1].
  const ErrorCase cases[] = {
      {"unknown type",
       R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}])",
       "t.json: A/B: components[0]: unknown component type Nope"},
      {"unknown field", R"([{"name": "A", "components": [{"type": "TestFields", "speeed": 1}]}])",
       "t.json: A: TestFields.speeed: unknown field"},
      {"wrong value type",
       R"([{"name": "A", "components": [{"type": "TestFields", "count": 1.5}]}])",
       "t.json: A: TestFields.count: expected an integer, got a number"},
      {"wrong element type",
       R"([{"name": "A", "components": [{"type": "TestFields", "numbers": [1, "x"]}]}])",
       "t.json: A: TestFields.numbers[1]: expected an integer, got a string"},
      {"dangling reference",
       R"([{"name": "A", "components": [{"type": "TestFields", "other": "@A/Gone"}]}])",
       "t.json: A: TestFields.other: dangling reference @A/Gone"},
      {"reference of the wrong component",
       R"([{"name": "A", "components": [{"type": "TestFields", "peer": "@B"}]}, {"name": "B"}])",
       "t.json: A: TestFields.peer: reference @B has no component of the referenced type"},
      {"missing template",
       R"([{"name": "A", "components": [{"type": "TestFields", "prefab": "prefab:Nope"}]}])",
       "t.json: A: TestFields.prefab: missing template Nope"},
      {"unknown object key", R"([{"name": "A", "colour": 1}])", "t.json: A: colour: unknown field"},
      {"bad transform", R"([{"name": "A", "transform": {"position": [1, "up"]}}])",
       "t.json: A: transform.position: expected [x, y, z], got [1,\"up\"]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      rt.loadSceneDocument({{"objects", json::parse(c.objects)}}, "t", "t.json");
      // Reached only when nothing was thrown. Without it a fault that loads quietly would pass the
      // test.
      ADD_FAILURE() << "loaded without error";
    } catch (const engine::SceneError& e) {
      // Stops the test here if the count is off, since the next line reads errors[0].
      ASSERT_EQ(e.errors.size(), 1u) << e.what();
      EXPECT_EQ(e.errors[0], c.expected);
    }
  }
}

// Checks the whole core fixture folder, so a new faulty fixture there changes the count expected
// here.
TEST_F(Loading, CheckAllListsEveryErrorOfEveryFile) {
  auto errors = rt.checkAll();
  // Broken.json has three faults; the good fixtures none.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0],
            "scenes/Broken.json: Main: TestFields.count: expected an integer, got a string");
  EXPECT_EQ(errors[1], "scenes/Broken.json: Main: TestFields.ghost: unknown field");
  // The dangling reference is listed although Main in the same file already has two faults: the
  // check goes on past bad fields and still resolves references.
  EXPECT_EQ(errors[2], "scenes/Broken.json: Other: TestFields.other: dangling reference @Nowhere");
  EXPECT_TRUE(rt.roots().empty()) << "checking builds nothing that stays";
}

TEST_F(Loading, TemplateInstancesResolveTheirOwnReferences) {
  engine::GameObject& parent = rt.createObject("Holder");
  // Moves the holder off the origin so that the position checks below can tell a parented instance
  // from a loose one: the expected x of 3 is the holder's own offset.
  parent.transform().setLocalPosition({3, 0, 0});
  engine::GameObject* a = rt.instantiate(engine::Prefab{"Badge"}, &parent.transform());
  engine::GameObject* b = rt.instantiate(engine::Prefab{"Badge"}, &parent.transform());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "Badge(Clone)");
  auto* fa = a->getComponent<TestFields>();
  auto* fb = b->getComponent<TestFields>();
  // Both instances have the same names inside, so a lookup by name across the scene could give
  // both the same child. Each must hold its own first child.
  EXPECT_EQ(fa->other.get(), &a->transform().child(0)->gameObject());
  EXPECT_EQ(fb->other.get(), &b->transform().child(0)->gameObject());
  EXPECT_EQ(fa->peer.get(), fa);
  EXPECT_FLOAT_EQ(fa->other->transform().position().x, 3.f);
  EXPECT_FLOAT_EQ(fa->other->transform().position().y, 0.5f);
}

TEST_F(Loading, CopiesOfObjectsPointIntoTheCopyAndKeepOutsideReferences) {
  json doc = json::parse(R"({"objects": [
    {"name": "Outside"},
    {"name": "Item", "components": [{"type": "TestFields", "count": 9, "other": "@Item/Part",
      "otherTransform": "@Outside", "list": ["@Item", "@Outside"]}],
     "children": [{"name": "Part"}]}]})");
  rt.loadSceneDocument(doc, "t");
  engine::GameObject* original = rt.findByPath("Item");
  // This overload copies a live object, not a template. References into the copied subtree move
  // over to the copy, while references out of it stay as they were.
  engine::GameObject* copy = rt.instantiate(*original, nullptr);
  auto* f = copy->getComponent<TestFields>();
  EXPECT_EQ(f->count, 9);
  EXPECT_EQ(f->other.get(), &copy->transform().child(0)->gameObject());
  EXPECT_EQ(f->otherTransform.get(), &rt.findByPath("Outside")->transform());
  // The root counts as part of the subtree: "@Item" in the list becomes the copy itself, not the
  // original.
  EXPECT_EQ(f->list[0].get(), copy);
  EXPECT_EQ(f->list[1].get(), rt.findByPath("Outside"));
}

TEST_F(Loading, ASceneFileThatIsNotJsonIsAnError) {
  auto path = std::filesystem::temp_directory_path() / "salon_bad_scene.json";
  { std::ofstream(path) << "{ not json"; }
  // The stream above lives in its own braces, so it is closed and its text is in the file before
  // this reads it.
  EXPECT_THROW(engine::SceneLoader::readFile(path.string()), engine::SceneError);
  std::filesystem::remove(path);
}

}  // namespace

namespace {

TEST_F(Loading, TemplateInstanceFieldsCanBeSetFromTheScene) {
  // The keys under "set" name a component on the instance's root, or on a child when written as
  // "Child#Type". The second instance sets nothing and serves as the control.
  json doc = json::parse(R"({"objects": [
    {"name": "Outside"},
    {"prefab": "Badge", "name": "First", "set": {"TestFields": {"count": 5, "other": "@Outside"}}},
    {"prefab": "Badge", "name": "Second"}]})");
  rt.loadSceneDocument(doc, "t");
  auto* first = rt.findByPath("First")->getComponent<TestFields>();
  auto* second = rt.findByPath("Second")->getComponent<TestFields>();
  EXPECT_EQ(first->count, 5);
  EXPECT_EQ(first->label, "badge") << "fields the scene does not set keep the template's values";
  // A reference set by the scene resolves among the scene's objects, while the untouched instance
  // below keeps the template's reference to its own child.
  EXPECT_EQ(first->other.get(), rt.findByPath("Outside"));
  EXPECT_EQ(second->other.get(), rt.findByPath("Second/Shine"));

  // Two separate faults: Shine has no TestFields, and the root's TestFields has no field cnt. Both
  // must be listed by a single load.
  json bad = json::parse(R"({"objects": [{"prefab": "Badge", "name": "B",
    "set": {"Shine#TestFields": {"count": 1}, "TestFields": {"cnt": 1}}}]})");
  try {
    rt.loadSceneDocument(bad, "t", "t.json");
    ADD_FAILURE() << "loaded without error";
  } catch (const engine::SceneError& e) {
    ASSERT_EQ(e.errors.size(), 2u) << e.what();
    // nlohmann's json keeps object keys sorted, and "Shine#TestFields" comes before "TestFields",
    // which is the order expected here whatever the order in the text.
    EXPECT_EQ(e.errors[0], "t.json: B: set.Shine#TestFields: no component TestFields on Shine");
    EXPECT_EQ(e.errors[1], "t.json: B: TestFields.cnt: unknown field");
  }
}

}  // namespace

namespace {

// A hand-edited scene can hold a 50 MB value where a short one belongs: the error names the
// place and shows the start of the value, never all of it.
TEST_F(Loading, ErrorLinesCutHugeValuesAndNames) {
  // 50 shifted left by 20 is 52428800 characters.
  const std::string huge(50u << 20, 'z');
  // The huge string takes four places in turn: a component type, a field's value, an object's name
  // and an object's key. Lists are spelled json::array because a brace list made of pairs that
  // start with a string would become an object.
  const json cases[] = {
      json::array({{{"name", "A"}, {"components", json::array({{{"type", huge}}})}}}),
      json::array({{{"name", "A"},
                    {"components", json::array({{{"type", "TestFields"}, {"tint", huge}}})}}}),
      json::array({{{"name", huge},
                    {"components", json::array({{{"type", "TestFields"}, {"count", "x"}}})}}}),
      json::array({{{"name", "A"}, {huge, 1}}}),
  };
  for (const json& objects : cases) {
    try {
      rt.loadSceneDocument({{"objects", objects}}, "t", "t.json");
      ADD_FAILURE() << "loaded without error";
    } catch (const engine::SceneError& e) {
      ASSERT_EQ(e.errors.size(), 1u);
      // The failure text is cut as well, so a broken limit does not pour 50 MB into the test's
      // output.
      EXPECT_LT(e.errors[0].size(), 1000u) << e.errors[0].substr(0, 200);
      // Looks for the cut mark and the leading digits of the length only, so a count that takes in
      // the two quotes, 52428802, matches as well as 52428800.
      EXPECT_NE(e.errors[0].find("zzzz... (52428"), std::string::npos)
          << e.errors[0].substr(0, 200);
    }
  }
  // Here the huge key stands beside "objects", outside any object, so the line has no object path
  // to go with it.
  try {
    rt.loadSceneDocument({{"objects", json::array()}, {huge, 1}}, "t", "t.json");
    ADD_FAILURE() << "loaded without error";
  } catch (const engine::SceneError& e) {
    EXPECT_LT(std::string(e.what()).size(), 1000u);
  }
}

// Loading a scene, instantiating a template and checking every file judge a document's shape
// by the same rule: what a load refuses, the check reports.
TEST(SceneShape, CheckingRefusesWhatLoadingRefuses) {
  const auto dir = test_support::scratchDir("scene-shape");
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  // The temporary stream closes at the end of the statement, so each file is complete before the
  // runtime reads it. An ofstream makes no folders, which is why both are created first.
  auto write = [&](const std::string& rel, const nlohmann::json& doc) {
    std::ofstream(dir / rel) << doc.dump();
  };
  const nlohmann::json object = {{"name", "Thing"}};
  write("scenes/Good.json", {{"objects", nlohmann::json::array({object})}});
  write("scenes/Extra.json", {{"objects", nlohmann::json::array()}, {"notes", "draft"}});
  // The two shapes swapped: a scene given one object where a list belongs, and further down a
  // template given a list where one object belongs.
  write("scenes/NotAList.json", {{"objects", object}});
  write("prefabs/Good.json", {{"object", object}});
  write("prefabs/Extra.json", {{"object", object}, {"notes", "draft"}});
  write("prefabs/AList.json", {{"object", nlohmann::json::array({object})}});

  engine::Runtime::Options o;
  o.assetsDir = dir;
  engine::Runtime rt(o);
  // The whole list is compared, so the order counts: scenes before prefabs, and by file name
  // within each. The two Good files add no line.
  EXPECT_EQ(rt.checkAll(), (std::vector<std::string>{
                               "scenes/Extra.json: unknown key notes",
                               "scenes/NotAList.json: expected {\"objects\": [...]}",
                               "prefabs/AList.json: expected {\"object\": {...}}",
                               "prefabs/Extra.json: unknown key notes",
                           }));
  // Loaded before the refused ones, so that there is a running scene whose name can be checked at
  // the end.
  EXPECT_NO_THROW(rt.loadSceneNow("Good"));
  EXPECT_NO_THROW(rt.instantiate(engine::Prefab{"Good"}));
  for (const char* scene : {"Extra", "NotAList"}) {
    SCOPED_TRACE(scene);
    EXPECT_THROW(rt.loadSceneNow(scene), engine::SceneError);
  }
  for (const char* name : {"Extra", "AList"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(rt.instantiate(engine::Prefab{name}), engine::SceneError);
  }
  EXPECT_EQ(rt.sceneName(), "Good") << "a refused scene leaves the running one alone";
  std::filesystem::remove_all(dir);
}

}  // namespace
