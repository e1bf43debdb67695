// Walking a document's objects with the scale they are drawn at.
#include "engine/render/DrawnSizes.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneLibrary.h"

namespace engine {
namespace {

// Templates that place themselves end here, as they do in the loader.
constexpr int kDeepest = 8;

// The larger of an object's x and y scale, when its transform writes one.
bool scaleOf(const nlohmann::json& object, float& scale) {
  // On false, scale is left untouched; object() uses the result to tell a scale written as 1 from
  // none at all.
  auto t = object.find("transform");
  if (t == object.end() || !t->is_object()) return false;
  auto s = t->find("scale");
  if (s == t->end()) return false;
  if (s->is_number()) {
    // The sign only mirrors the picture, so it is dropped: [-2, 1.5] gives 2.
    scale = std::abs(s->get<float>());
    return true;
  }
  if (s->is_array() && s->size() >= 2 && (*s)[0].is_number() && (*s)[1].is_number()) {
    scale = std::max(std::abs((*s)[0].get<float>()), std::abs((*s)[1].get<float>()));
    return true;
  }
  return false;
}

// Collects depth first, an object's own pictures before its children's. A picture drawn several
// times is listed each time, with its own scale.
struct Walk {
  SceneLibrary& library;
  std::vector<DrawnSizes::Drawn> out;

  void components(const nlohmann::json& object, float scale) {
    auto list = object.find("components");
    if (list == object.end() || !list->is_array()) return;
    for (const nlohmann::json& c : *list) {
      if (!c.is_object()) continue;
      auto type = c.find("type"), sprite = c.find("sprite");
      if (type == c.end() || !type->is_string() || sprite == c.end() || !sprite->is_string())
        continue;
      const std::string& kind = type->get_ref<const std::string&>();
      if (kind != "SpriteRenderer" && kind != "SpriteMask") continue;
      DrawnSizes::Drawn d{sprite->get<std::string>(), {0, 0}, scale};
      if (d.picture.empty()) continue;
      // A missing or malformed size leaves (0, 0), which stands for the picture's own size.
      auto size = c.find("size");
      if (size != c.end() && size->is_array() && size->size() == 2 && (*size)[0].is_number() &&
          (*size)[1].is_number())
        d.size = {std::abs((*size)[0].get<float>()), std::abs((*size)[1].get<float>())};
      out.push_back(std::move(d));
    }
  }

  void children(const nlohmann::json& object, float scale, int depth) {
    auto list = object.find("children");
    if (list == object.end() || !list->is_array()) return;
    for (const nlohmann::json& child : *list) this->object(child, scale, depth);
  }

  // Depth counts the templates entered, not levels of children, so plain nesting does not use up
  // the limit.
  void object(const nlohmann::json& object, float parentScale, int depth) {
    if (!object.is_object() || depth > kDeepest) return;
    float own = 1;
    const bool placed = scaleOf(object, own);
    auto prefab = object.find("prefab");
    if (prefab != object.end() && prefab->is_string()) {
      const nlohmann::json* root = nullptr;
      try {
        const nlohmann::json& doc = library.templateDocument(prefab->get<std::string>());
        if (auto it = doc.find("object"); it != doc.end()) root = &*it;
      } catch (const std::exception&) {
        // An unreadable template also drops the children listed on its instance.
        return;
      }
      if (!root || !root->is_object()) return;
      // The instance's transform is written over the template root's.
      float rootScale = 1;
      // An instance's scale replaces the root's instead of multiplying it. Under a parent at 2
      // with a root at 3, an instance writing 0.5 is drawn at 1, and one writing none at 6.
      if (!placed) scaleOf(*root, rootScale);
      const float scale = parentScale * (placed ? own : rootScale);
      components(*root, scale);
      // Only the root's children go one template deeper; those the instance adds share its scale
      // but keep its depth.
      children(*root, scale, depth + 1);
      children(object, scale, depth);
      return;
    }
    const float scale = parentScale * own;
    components(object, scale);
    children(object, scale, depth);
  }
};

}  // namespace

std::vector<DrawnSizes::Drawn> DrawnSizes::of(const nlohmann::json& doc, SceneLibrary& library) {
  Walk walk{library, {}};
  if (!doc.is_object()) return {};
  // Top-level objects start at scale 1 with no template entered. Both document shapes are tried,
  // and a document that is not an object gives an empty list.
  if (auto objects = doc.find("objects"); objects != doc.end() && objects->is_array())
    for (const nlohmann::json& o : *objects) walk.object(o, 1, 0);
  if (auto object = doc.find("object"); object != doc.end()) walk.object(*object, 1, 0);
  return walk.out;
}

}  // namespace engine
