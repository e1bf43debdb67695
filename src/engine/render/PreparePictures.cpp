// Hands the pictures of later scenes and templates to the texture cache's background threads.
#include "engine/render/PreparePictures.h"

#include <set>

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/SceneLibrary.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/render/ArtInfo.h"
#include "engine/render/DrawnSizes.h"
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
  TextureCache& textures = *renderer->textures();
  std::set<std::string> pictures;
  std::vector<DrawnSizes::Drawn> drawn;
  auto add = [&](std::vector<std::string> names, const nlohmann::json& doc) {
    for (std::string& p : names) pictures.insert(std::move(p));
    for (DrawnSizes::Drawn& d : DrawnSizes::of(doc, rt.library())) drawn.push_back(std::move(d));
  };
  for (const std::string& scene : scenes) {
    const std::string file = "scenes/" + scene + ".json";
    if (!rt.library().assetExists(file)) {
      platform::log::error("PreparePictures: no scene {}", scene);
      continue;
    }
    try {
      const nlohmann::json doc = SceneLoader::readAsset(rt.assets(), file);
      add(rt.library().picturesOf(doc), doc);
    } catch (const std::exception& e) {
      platform::log::error("PreparePictures: scene {}: {}", scene, e.what());
    }
  }
  for (const std::string& t : templates) {
    if (!rt.library().assetExists("prefabs/" + t + ".json")) {
      platform::log::error("PreparePictures: no template {}", t);
      continue;
    }
    add(rt.library().picturesOfTemplate(t),
        nlohmann::json{{"objects", nlohmann::json::array({{{"prefab", t}}})}});
  }
  // Sprites at the size their scene draws them (world units to pixels of this screen); every
  // other picture (UI images, pictures behaviours hold) at its own size on this screen.
  const float pixelsPerUnit = Screen::view().h / (2 * Screen::kHalfHeight);
  std::vector<TextureCache::Wanted> wanted;
  std::set<std::string> sized;
  for (const DrawnSizes::Drawn& d : drawn) {
    if (!pictures.count(d.picture)) continue;  // a file that does not exist
    Vec2 size = d.size;
    if (size.x == 0 && size.y == 0)
      size = textures.naturalSize(d.picture) / ArtInfo::kPixelsPerUnit;
    if (size.x <= 0 && size.y <= 0) continue;
    wanted.push_back({d.picture, size * (d.scale * pixelsPerUnit)});
    sized.insert(d.picture);
  }
  for (const std::string& p : pictures)
    if (!sized.count(p)) wanted.push_back({p, {0, 0}});
  textures.prepareOnDisk(wanted);
}

}  // namespace engine
