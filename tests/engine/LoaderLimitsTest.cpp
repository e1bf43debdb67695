// What no scene input can do to the loader: overflow its stack (documents nested past the
// limit, in any value, handed in whole or through templates) or make its work explode
// (templates that hold copies of themselves, hundreds of thousands of roots).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CoreTestComponents.h"
#include "engine/SceneLoader.h"

using nlohmann::json;

namespace {

// `leaf` wrapped in `levels` arrays, built without recursion.
json nestedArrays(json leaf, int levels) {
  for (int i = 0; i < levels; ++i) {
    json outer = json::array();
    outer.push_back(std::move(leaf));
    leaf = std::move(outer);
  }
  return leaf;
}

// An object whose only child has an only child... `levels` objects deep.
json nestedChildren(int levels) {
  json inner = {{"name", "O"}};
  for (int i = 1; i < levels; ++i) {
    json outer = {{"name", "O"}, {"children", json::array()}};
    outer["children"].push_back(std::move(inner));
    inner = std::move(outer);
  }
  return inner;
}

std::string refusal(engine::Runtime& rt, const json& doc) {
  try {
    rt.loadSceneDocument(doc, "Deep", "scenes/Deep.json");
  } catch (const engine::SceneError& e) {
    return e.what();
  }
  return "(loaded)";
}

// A scene of one object; every deep part is moved in, never copied (a copy of a document
// this deep is itself recursive).
json sceneOf(json object) {
  json doc = {{"objects", json::array()}};
  doc["objects"].push_back(std::move(object));
  return doc;
}

struct DeepCase {
  const char* name;
  json (*scene)(int levels);
  const char* place;  // where the error says the limit was passed
};

// Documents built in code never passed the file reader's depth limit; each is refused before
// a recursive reader (building, copying, describing a value) meets it.
TEST(LoaderLimits, DocumentsNestedPastTheLimitAreRefusedNamingFileAndPlace) {
  const DeepCase cases[] = {
      {"children", [](int levels) { return sceneOf(nestedChildren(levels)); },
       "objects[0].children[0].children[0]"},
      {"transform",
       [](int levels) {
         json object = {{"name", "T"}, {"transform", json::object()}};
         object["transform"]["position"] = nestedArrays(1, levels);
         return sceneOf(std::move(object));
       },
       "objects[0].transform.position[0][0]"},
      {"colour",
       [](int levels) {
         json component = {{"type", "TestFields"}};
         component["tint"] = nestedArrays(1, levels);
         json object = {{"name", "C"}, {"components", json::array()}};
         object["components"].push_back(std::move(component));
         return sceneOf(std::move(object));
       },
       "objects[0].components[0].tint[0][0]"},
  };
  engine::Runtime rt{test_support::coreOptions()};
  rt.loadSceneDocument(json::parse(R"({"objects": [{"name": "Before"}]})"), "Before", "b.json");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json doc = c.scene(100000);
    const std::string error = refusal(rt, doc);
    EXPECT_NE(error.find("scenes/Deep.json: nested deeper than 128 levels at "), std::string::npos)
        << error.substr(0, 300);
    EXPECT_NE(error.find(c.place), std::string::npos) << error.substr(0, 300);
    EXPECT_LT(error.size(), 400u) << "the place is cut for the line";
  }
  EXPECT_EQ(rt.sceneName(), "Before") << "a refused scene leaves the running one alone";

  // At the limit a document still loads: 63 objects deep is 127 JSON levels with the scene's.
  const json fits = sceneOf(nestedChildren(63));
  EXPECT_NO_THROW(rt.loadSceneDocument(fits, "Fits", "scenes/Fits.json"));
}

class TemplateLimits : public ::testing::Test {
 protected:
  void write(const std::string& rel, const json& doc) { std::ofstream(dir / rel) << doc.dump(); }
  engine::Runtime& runtime() {
    if (!rt) {
      engine::Runtime::Options o;
      o.assetsDir = dir;
      rt = std::make_unique<engine::Runtime>(o);
    }
    return *rt;
  }
  void TearDown() override {
    rt.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir = [] {
    auto d = test_support::scratchDir("template-limits");
    std::filesystem::create_directories(d / "scenes");
    std::filesystem::create_directories(d / "prefabs");
    return d;
  }();
  std::unique_ptr<engine::Runtime> rt;
};

// Ten copies of a template that holds ten copies of the next, eight deep, would build a hundred
// million objects within the template depth; the object bound of one instance stops it.
TEST_F(TemplateLimits, TemplatesHoldingManyCopiesAreRefusedByTheirObjectCount) {
  for (int t = 0; t <= 8; ++t) {
    json object = {{"name", "T" + std::to_string(t)}, {"children", json::array()}};
    for (int i = 0; t < 8 && i < 10; ++i)
      object["children"].push_back({{"prefab", "T" + std::to_string(t + 1)}});
    write("prefabs/T" + std::to_string(t) + ".json", {{"object", object}});
  }
  write("scenes/Uses.json", {{"objects", json::array({{{"prefab", "T0"}}})}});
  auto& game = runtime();
  try {
    game.instantiate(engine::Prefab{"T0"});
    ADD_FAILURE() << "instantiated";
  } catch (const engine::SceneError& e) {
    ASSERT_EQ(e.errors.size(), 1u) << e.errors.front();
    EXPECT_NE(e.errors[0].find("template T0 builds more than 10000 objects"), std::string::npos)
        << e.errors[0];
  }
  EXPECT_THROW(game.loadSceneNow("Uses"), engine::SceneError);
  EXPECT_TRUE(game.roots().empty()) << "nothing of the refused builds stays";
  EXPECT_NO_THROW(game.instantiate(engine::Prefab{"T5"})) << "1,111 objects fit";
}

// A template holding copies of itself meets the template depth after nine objects: one error,
// where each of its copies at that depth reported its own (and went on building).
TEST_F(TemplateLimits, ATemplateHoldingCopiesOfItselfEndsWithOneError) {
  json self = {{"name", "Self"}, {"children", json::array()}};
  for (int i = 0; i < 10; ++i) self["children"].push_back({{"prefab", "Self"}});
  write("prefabs/Self.json", {{"object", self}});
  try {
    runtime().instantiate(engine::Prefab{"Self"});
    ADD_FAILURE() << "instantiated";
  } catch (const engine::SceneError& e) {
    ASSERT_EQ(e.errors.size(), 1u) << e.errors.front();
    EXPECT_NE(e.errors[0].find("templates nest too deep"), std::string::npos) << e.errors[0];
  }
}

// Many instances of a template that is within its bound still add up: one load is bounded too.
TEST_F(TemplateLimits, OneLoadIsBoundedInObjectsAcrossItsInstances) {
  json wide = {{"name", "Wide"}, {"children", json::array()}};
  for (int i = 0; i < 8999; ++i) wide["children"].push_back({{"name", "C"}});
  write("prefabs/Wide.json", {{"object", wide}});
  json scene = {{"objects", json::array()}};
  for (int i = 0; i < 30; ++i) scene["objects"].push_back({{"prefab", "Wide"}});
  write("scenes/Many.json", scene);
  auto& game = runtime();
  EXPECT_NO_THROW(game.instantiate(engine::Prefab{"Wide"}));
  try {
    game.loadSceneNow("Many");
    ADD_FAILURE() << "loaded";
  } catch (const engine::SceneError& e) {
    ASSERT_EQ(e.errors.size(), 1u);
    EXPECT_NE(e.errors[0].find("more than 250000 objects in one document"), std::string::npos)
        << e.errors[0];
  }
}

// Templates within templates, each within the file limit, still stack one hierarchy: past
// 128 levels it is refused, naming the template file where the limit was passed.
TEST_F(TemplateLimits, TemplatesWithinTemplatesAreBoundedInHierarchyLevels) {
  for (int t = 0; t < 4; ++t) {
    json object = nestedChildren(40);
    if (t < 3) {
      json* leaf = &object;
      while (leaf->contains("children")) leaf = &(*leaf)["children"][0];
      (*leaf)["children"] = json::array({{{"prefab", "Level" + std::to_string(t + 1)}}});
    }
    write("prefabs/Level" + std::to_string(t) + ".json", {{"object", object}});
  }
  auto& game = runtime();
  try {
    game.instantiate(engine::Prefab{"Level0"});
    ADD_FAILURE() << "instantiated 160 levels";
  } catch (const engine::SceneError& e) {
    ASSERT_EQ(e.errors.size(), 1u) << e.what();
    EXPECT_EQ(e.errors[0].rfind("prefabs/Level3.json: ", 0), 0u) << e.errors[0];
    EXPECT_NE(e.errors[0].find("objects nest deeper than 128 levels"), std::string::npos);
  }
  EXPECT_NO_THROW(game.instantiate(engine::Prefab{"Level1"})) << "120 levels fit";
}

// Loading and unloading are linear in the number of roots: two hundred thousand roots take a
// few seconds here, where the quadratic removal of each root took minutes (the benchmark
// SceneRoots in bench/core_bench.cpp measures it).
TEST(LoaderLimits, TwoHundredThousandRootsLoadAndUnload) {
  const int count = 200000;
  json doc = {{"objects", json::array()}};
  auto& objects = doc["objects"];
  for (int i = 0; i < count; ++i) objects.push_back({{"name", "R" + std::to_string(i)}});
  engine::Runtime rt{test_support::coreOptions()};
  rt.loadSceneDocument(doc, "Many", "scenes/Many.json");
  ASSERT_EQ(rt.roots().size(), static_cast<std::size_t>(count));
  EXPECT_EQ(rt.roots().front()->name, "R0");
  EXPECT_EQ(rt.roots().back()->name, "R199999") << "roots keep their order";
  rt.loadSceneDocument(json::parse(R"({"objects": []})"), "Empty", "e.json");
  EXPECT_TRUE(rt.roots().empty());
  rt.loadSceneDocument(doc, "Teardown", "scenes/Many.json");  // the runtime's end frees them
}

}  // namespace
