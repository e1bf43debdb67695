// Hands the pictures of later scenes and templates to the texture cache's background threads.
#include "engine/render/PreparePictures.h"

#include <set>

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/SceneLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "platform/Log.h"

namespace engine {

SALON_COMPONENT(PreparePictures);

void PreparePictures::fields(Fields& f) {
  f("scenes", scenes);
  f("templates", templates);
}

void PreparePictures::Start() {
  Runtime& rt = gameObject().runtime();
  auto* renderer = rt.system<Renderer>();
  if (!renderer || !renderer->textures()) return;
  std::set<std::string> pictures;
  for (const std::string& scene : scenes) {
    if (!rt.library().assetExists("scenes/" + scene + ".json")) {
      platform::log::error("PreparePictures: no scene {}", scene);
      continue;
    }
    for (std::string& p : rt.library().picturesOfScene(scene)) pictures.insert(std::move(p));
  }
  for (const std::string& t : templates) {
    if (!rt.library().assetExists("prefabs/" + t + ".json")) {
      platform::log::error("PreparePictures: no template {}", t);
      continue;
    }
    for (std::string& p : rt.library().picturesOfTemplate(t)) pictures.insert(std::move(p));
  }
  renderer->textures()->prepareOnDisk({pictures.begin(), pictures.end()});
}

}  // namespace engine
