// Fuzzes the scene and template loader through the runtime's public entry points: the input
// is written as a scene and as a template beside the game's own assets, then the scene is
// loaded and the template instantiated. Refusals (SceneError) are the expected outcome; any
// crash, hang, leak or undefined behaviour is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Assets.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// An assets folder whose art, sounds and templates are the game's own (linked), with room
// for the fuzzed scene and template.
const fs::path& assets() {
  static const fs::path dir = [] {
    const fs::path source = fs::path(SALON_SOURCE_DIR) / "assets";
    fs::path d = fs::temp_directory_path() / ("salon-fuzz-scene-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "scenes");
    fs::create_directories(d / "prefabs");
    for (const char* sub : {"art", "sounds"}) fs::create_directory_symlink(source / sub, d / sub);
    for (const auto& e : fs::directory_iterator(source / "prefabs"))
      fs::create_symlink(e.path(), d / "prefabs" / e.path().filename());
    return d;
  }();
  return dir;
}

void write(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SALON_LOG", "off", 1);  // refusals are the common case; their lines are noise here
  assets();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write(assets() / "scenes" / "Fuzz.json", data, size);
  write(assets() / "prefabs" / "Fuzz.json", data, size);
  engine::Runtime::Options options;
  options.assetsDir = assets();
  engine::Runtime rt(options);
  try {
    rt.loadSceneNow("Fuzz");
    rt.tick(1.f / 60.f);
  } catch (const engine::SceneError&) {
  }
  try {
    engine::Prefab prefab;
    prefab.name = "Fuzz";
    rt.instantiate(prefab, nullptr);
    rt.tick(1.f / 60.f);
  } catch (const engine::SceneError&) {
  }
  return 0;
}
