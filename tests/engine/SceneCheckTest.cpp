// check-scenes agrees with the loader: every file the game refuses to load or instantiate is
// reported by the check, templates no scene uses included, as are values the game only plays
// through (a grid it cannot lay out as written), and a folder that is not there is an error
// rather than a clean report.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/SceneLoader.h"
#include "support/Fixtures.h"

using nlohmann::json;

namespace {

struct Refused {
  const char* file;  // "scenes/X.json" or "prefabs/X.json"
  const char* text;
  const char* reason;     // a part of the error line both the loader and the check give
  bool playable = false;  // the game plays on (holding the values to what it can use)
};

const Refused kRefused[] = {
    {"scenes/UnknownKey.json", R"({"objects": [], "notes": "draft"})", "unknown key notes"},
    {"prefabs/UnusedBroken.json", R"({"object": {"name": "U", "components": [{"type": "Nope"}]}})",
     "unknown component type Nope"},
    {"scenes/GridCells.json",
     R"({"objects": [{"name": "G", "components": [{"type": "GridLayout", "cellSize": [1e30, 10]}]}]})",
     "GridLayout.cellSize: each side must be from 0 to 16384", true},
    {"scenes/GridColumns.json",
     R"({"objects": [{"name": "G", "components": [{"type": "GridLayout", "columns": 2000000000}]}]})",
     "GridLayout.columns: must be from 0 (as many as fit) to 1024", true},
    {"scenes/GridSpacing.json",
     R"({"objects": [{"name": "G", "components": [{"type": "GridLayout", "spacing": [0, -3e38]}]}]})",
     "GridLayout.spacing: must be from -16384 to 16384", true},
    // An int outside int's range would wrap (a price of 2^31 read as its negative).
    {"scenes/PriceOverInt.json",
     R"({"objects": [{"name": "L", "components": [{"type": "LevelLock", "_CoinToUnlock": 2147483648}]}]})",
     "LevelLock._CoinToUnlock: expected an integer from -2147483648 to 2147483647, got 2147483648"},
    {"scenes/PriceUnderInt.json",
     R"({"objects": [{"name": "L", "components": [{"type": "LevelLock", "_CoinToUnlock": -9223372036854775808}]}]})",
     "LevelLock._CoinToUnlock: expected an integer from -2147483648 to 2147483647, got "
     "-9223372036854775808"},
    {"scenes/PriceHuge.json",
     R"({"objects": [{"name": "L", "components": [{"type": "LevelLock", "_CoinToUnlock": 18446744073709551615}]}]})",
     "expected an integer from -2147483648 to 2147483647, got 18446744073709551615"},
    {"scenes/ArgOverInt.json",
     R"({"objects": [{"name": "B", "components": [{"type": "Button", "onClick": [{"target": "@B", "method": "X", "arg": 4294967296}]}]}]})",
     "expected an integer from -2147483648 to 2147483647, got 4294967296"},
    // Paying a negative price would fill the wallet.
    {"scenes/PriceNegative.json",
     R"({"objects": [{"name": "L", "components": [{"type": "LevelLock", "_CoinToUnlock": -1}]}]})",
     "LevelLock._CoinToUnlock: a price cannot be below 0, got -1"},
    {"scenes/ParticlePool.json",
     R"({"objects": [{"name": "P", "components": [{"type": "ParticleSystem", "maxParticles": 2147483647}]}]})",
     "ParticleSystem.maxParticles: must be from 0 to 10000"},
    {"prefabs/Copies.json",
     R"({"object": {"name": "C", "children": [{"prefab": "Copies"}, {"prefab": "Copies"},
        {"prefab": "Copies"}, {"prefab": "Copies"}, {"prefab": "Copies"}, {"prefab": "Copies"},
        {"prefab": "Copies"}, {"prefab": "Copies"}, {"prefab": "Copies"}, {"prefab": "Copies"}]}})",
     "templates nest too deep"},
};

std::string prefixOf(const std::string& line) {
  return line.substr(0, line.find(".json") + 5);
}

TEST(SceneCheck, ReportsEveryFileTheLoaderRefuses) {
  const auto dir = test_support::scratchDir("scene-check");
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  for (const auto& r : kRefused) std::ofstream(dir / r.file) << r.text;
  std::ofstream(dir / "scenes/Good.json") << R"({"objects": [{"name": "Fine"}]})";
  engine::Runtime::Options o;
  o.assetsDir = dir;
  engine::Runtime rt(o);
  const auto reported = rt.checkAll();

  for (const auto& r : kRefused) {
    SCOPED_TRACE(r.file);
    const std::string file = r.file;
    const std::string name = file.substr(file.find('/') + 1, file.size() - file.find('/') - 6);
    std::string loadError;
    try {
      if (file.rfind("scenes/", 0) == 0)
        rt.loadSceneNow(name);
      else
        rt.instantiate(engine::Prefab{name});
    } catch (const engine::SceneError& e) {
      loadError = e.what();
    }
    if (r.playable)
      EXPECT_EQ(loadError, "") << "the game plays on";
    else
      EXPECT_NE(loadError.find(r.reason), std::string::npos) << "the game refuses: " << loadError;
    bool found = false;
    for (const auto& line : reported)
      found = found || (prefixOf(line) == file && line.find(r.reason) != std::string::npos);
    EXPECT_TRUE(found) << "check-scenes reports it";
  }
  for (const auto& line : reported) EXPECT_NE(prefixOf(line), "scenes/Good.json") << line;
  EXPECT_NO_THROW(rt.loadSceneNow("Good"));
  std::filesystem::remove_all(dir);
}

TEST(SceneCheck, AMissingAssetsOrScenesFolderIsAnError) {
  const auto dir = test_support::scratchDir("scene-check-folders");
  engine::Runtime::Options o;
  // Not there at all, or there but holding no scenes: one error that names the folder.
  for (const auto& assets : {dir / "nowhere", dir}) {
    SCOPED_TRACE(assets.string());
    o.assetsDir = assets;
    engine::Runtime rt(o);
    const auto errors = rt.checkAll();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "scenes/: no scene files in " + assets.string() + " (is this the assets folder?)");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
