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
  // Nothing on this scene's first frame: it has its own art to make.
  next_ = 0;
  waited_ = false;
}

void PreparePictures::Update() {
  if (!waited_) {
    waited_ = true;
    return;
  }
  if (next_ >= scenes.size() + templates.size()) return;
  Runtime& rt = gameObject().runtime();
  auto* renderer = rt.system<Renderer>();
  if (!renderer || !renderer->textures()) {
    next_ = scenes.size() + templates.size();
    return;
  }
  // One scene or template a frame, in the order listed, so that what the player sees next is
  // ready first and no frame reads every file at once.
  const std::size_t item = next_++;
  if (item < scenes.size())
    prepareScene(scenes[item]);
  else
    prepareTemplate(templates[item - scenes.size()]);
}

void PreparePictures::prepareScene(const std::string& scene) {
  Runtime& rt = gameObject().runtime();
  const std::string file = "scenes/" + scene + ".json";
  if (!rt.library().assetExists(file)) {
    platform::log::error("PreparePictures: no scene {}", scene);
    return;
  }
  try {
    const nlohmann::json doc = SceneLoader::readAsset(rt.assets(), file);
    prepare(rt.library().picturesOf(doc), doc);
  } catch (const std::exception& e) {
    platform::log::error("PreparePictures: scene {}: {}", scene, e.what());
  }
}

void PreparePictures::prepareTemplate(const std::string& name) {
  Runtime& rt = gameObject().runtime();
  if (!rt.library().assetExists("prefabs/" + name + ".json")) {
    platform::log::error("PreparePictures: no template {}", name);
    return;
  }
  prepare(rt.library().picturesOfTemplate(name),
          nlohmann::json{{"objects", nlohmann::json::array({{{"prefab", name}}})}});
}

void PreparePictures::prepare(const std::vector<std::string>& pictures, const nlohmann::json& doc) {
  Runtime& rt = gameObject().runtime();
  TextureCache& textures = *rt.system<Renderer>()->textures();
  // Sprites at the size their scene draws them (world units to pixels of this screen), every
  // other picture (UI images, pictures behaviours hold) at its own size on this screen.
  const float pixelsPerUnit = Screen::view().h / (2 * Screen::kHalfHeight);
  std::vector<TextureCache::Wanted> wanted;
  const std::set<std::string> exist(pictures.begin(), pictures.end());
  std::set<std::string> sized;
  for (const DrawnSizes::Drawn& d : DrawnSizes::of(doc, rt.library())) {
    if (!exist.count(d.picture)) continue;  // a file that does not exist
    Vec2 size = d.size;
    if (size.x == 0 && size.y == 0)
      size = textures.naturalSize(d.picture) / ArtInfo::kPixelsPerUnit;
    if (size.x <= 0 && size.y <= 0) continue;
    wanted.push_back({d.picture, size * (d.scale * pixelsPerUnit)});
    sized.insert(d.picture);
    named_.insert(d.picture);
  }
  for (const std::string& p : pictures)
    if (!sized.count(p) && named_.insert(p).second) wanted.push_back({p, {0, 0}});
  textures.prepareOnDisk(wanted);
}

}  // namespace engine
