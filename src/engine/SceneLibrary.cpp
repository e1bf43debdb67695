// Loading scenes, instantiating templates and copies, and checking every scene file.
#include "engine/SceneLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "platform/Excerpt.h"
#include "platform/JsonReader.h"

namespace engine {

SceneLibrary::SceneLibrary(Runtime& rt) : rt_(rt) {}
SceneLibrary::~SceneLibrary() = default;

// The document must hold exactly one key, "objects" with an array or "object" with an object; a
// second key beside it is an error. Throws at the first problem, so later code can call doc.at()
// without checking again.
void SceneLibrary::validate(const nlohmann::json& doc, Kind kind, const std::string& file) {
  const char* key = kind == Kind::Scene ? "objects" : "object";
  const std::string shape = kind == Kind::Scene ? "{\"objects\": [...]}" : "{\"object\": {...}}";
  if (!doc.is_object() || !doc.contains(key)) throw SceneError({file + ": expected " + shape});
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != key) throw SceneError({file + ": unknown key " + platform::excerpt(it.key())});
  const nlohmann::json& objects = doc.at(key);
  if (kind == Kind::Scene ? !objects.is_array() : !objects.is_object())
    throw SceneError({file + ": expected " + shape});
  // Files were held to this limit when read; a document built in code is held to it here,
  // before any recursive reader meets it.
  if (auto place = platform::JsonReader::tooDeep(doc))
    throw SceneError({file + ": nested deeper than " +
                      std::to_string(platform::JsonReader::kMaxDepth) + " levels at " +
                      platform::excerpt(*place, 240)});
}

// The name is used for a template only; a scene's objects carry their own. Nothing is adopted
// here, so the caller must adopt, set aside or discard the result.
std::vector<GameObject*> SceneLibrary::buildDocument(SceneLoader& loader, const nlohmann::json& doc,
                                                     Kind kind, const std::string& name,
                                                     Transform* parent) {
  if (kind == Kind::Scene) return loader.build(doc.at("objects"), parent);
  return loader.buildInstance(doc.at("object"), parent, name);
}

void SceneLibrary::loadSceneFile(const std::string& name) {
  std::string rel = "scenes/" + name + ".json";
  if (!rt_.assets().exists(rel)) throw SceneError({rel + ": no such scene"});
  loadScene(SceneLoader::readAsset(rt_.assets(), rel), name, rel);
}

void SceneLibrary::loadScene(const nlohmann::json& doc, const std::string& name,
                             const std::string& file) {
  // Build first: a scene with errors must not replace the one that is running.
  Scene& scene = rt_.scene();
  // Raised before building so that the new objects get their own id. A failed load leaves it
  // raised, which does no harm to the running scene: unloadObjects only asks whether an id is 0.
  scene.beginScene();
  validate(doc, Kind::Scene, file);
  SceneLoader loader(rt_, file);
  std::vector<GameObject*> built = loader.build(doc.at("objects"), nullptr);
  auto errors = loader.finish();
  if (!errors.empty()) {
    // The built objects were never adopted, so they go without any lifecycle call and the running
    // scene stays in place.
    scene.discard(built);
    throw SceneError(errors);
  }
  // Detach the new roots while the old scene goes, then put them back.
  scene.detachRoots(built);
  // The old scene goes only now that the new one is known to be complete. With its roots still
  // listed, unloadObjects would take the new scene as well.
  rt_.unloadScene();
  scene.appendRoots(built);
  rt_.setSceneName(name);
  scenePictures_ = picturesOf(doc);
  // Last, because this runs Awake and OnEnable, which should find the new roots, scene name and
  // picture list in place.
  scene.adopt(built);
}

const nlohmann::json& SceneLibrary::templateDocument(const std::string& name) {
  auto it = templates_.find(name);
  if (it != templates_.end()) return *it->second;
  std::string rel = "prefabs/" + name + ".json";
  if (!rt_.assets().exists(rel)) throw SceneError({rel + ": no such template"});
  nlohmann::json doc = SceneLoader::readAsset(rt_.assets(), rel);
  validate(doc, Kind::Template, rel);
  return *templates_.emplace(name, std::make_unique<const nlohmann::json>(std::move(doc)))
              .first->second;
}

// Builds the template once as a tree that never comes to life; instantiate copies it for each
// instance, which saves going through the document again.
GameObject& SceneLibrary::master(const Prefab& prefab) {
  if (auto it = masters_.find(prefab.name); it != masters_.end()) return *it->second;
  std::string rel = "prefabs/" + prefab.name + ".json";
  const nlohmann::json& doc = templateDocument(prefab.name);  // validated when it was read
  SceneLoader loader(rt_, rel);
  auto built = buildDocument(loader, doc, Kind::Template, prefab.name, nullptr);
  const auto& errors = loader.finish();
  if (!errors.empty()) {
    rt_.scene().discard(built);
    throw SceneError(errors);  // not kept: the next instance reports it again
  }
  // Taken out of the roots and the behaviour lists, so the master is not found, updated or
  // unloaded with a scene. From here on dropMasters is what frees it.
  rt_.scene().setAside(built);
  return *masters_.emplace(prefab.name, built.front()).first->second;
}

GameObject* SceneLibrary::instantiate(const Prefab& prefab, Transform* parent) {
  if (prefab.empty()) throw std::invalid_argument("instantiate of an empty template");
  return instantiate(master(prefab), parent);
}

void SceneLibrary::dropMasters() {
  std::vector<GameObject*> roots;
  for (auto& [name, root] : masters_) roots.push_back(root);
  // The map's pointers are dead once discard has run, so it is emptied with it. templates_ is
  // kept, and a master needed later is built again without reading its file.
  masters_.clear();
  rt_.scene().discard(roots);
}

namespace {

// Only s is lowercased, so the tail must be given in lower case. "Ship.PNG" with ".png" compares
// its last four characters and matches. The cast is needed because tolower is undefined for
// negative char values.
bool endsWith(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  return true;
}

// Picture files and template names anywhere in a document: a template is placed with
// {"prefab": "Name"} and named in fields as "prefab:Name".
void scan(const nlohmann::json& j, std::set<std::string>& pictures,
          std::vector<std::string>& templates) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // rfind at position 0 tests the start of the string only, and 7 is the length of "prefab:", so
    // "prefab:Enemy" yields "Enemy". Names may be pushed more than once; picturesOf sorts out
    // repeats.
    if (s.rfind("prefab:", 0) == 0)
      templates.push_back(s.substr(7));
    else if (!s.empty() && s[0] != '@' && (endsWith(s, ".svg") || endsWith(s, ".png")))
      pictures.insert(s);
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "prefab" && it->is_string()) templates.push_back(it->get<std::string>());
      scan(*it, pictures, templates);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) scan(v, pictures, templates);
  }
}

}  // namespace

std::vector<std::string> SceneLibrary::picturesOf(const nlohmann::json& doc) {
  std::set<std::string> pictures;
  std::vector<std::string> templates;
  scan(doc, pictures, templates);
  std::set<std::string> seen;
  // Follows templates named by other templates until none is left. If A names B and B names A, the
  // second A is already in `seen` and is skipped, so the loop ends.
  while (!templates.empty()) {
    std::string name = std::move(templates.back());
    templates.pop_back();
    if (!seen.insert(name).second) continue;
    try {
      scan(templateDocument(name), pictures, templates);
    } catch (const std::exception&) {
      // A template that cannot be read is the loader's to report, when it is placed.
    }
  }
  std::vector<std::string> out;
  // Only files that exist are returned, in sorted order and without repeats, as the set holds
  // them.
  for (const std::string& p : pictures)
    if (assetExists(p)) out.push_back(p);
  return out;
}

// Gives an empty list when the scene cannot be read; the error is left to the actual load.
std::vector<std::string> SceneLibrary::picturesOfScene(const std::string& name) {
  try {
    return picturesOf(SceneLoader::readAsset(rt_.assets(), "scenes/" + name + ".json"));
  } catch (const std::exception&) {
    return {};
  }
}

std::vector<std::string> SceneLibrary::picturesOfTemplate(const std::string& name) {
  // Wraps the name in a small document, {"prefab": name}, so that the template's own pictures and
  // those of nested templates are gathered by the same walk.
  return picturesOf(nlohmann::json{{"prefab", name}});
}

// Remembers misses as well as hits, so a file added after the first question is not noticed.
bool SceneLibrary::assetExists(const std::string& path) {
  auto it = assetsSeen_.find(path);
  if (it == assetsSeen_.end()) it = assetsSeen_.emplace(path, rt_.assets().exists(path)).first;
  return it->second;
}

// Copies objects, components and children in order, and notes each original with its copy in the
// table. Nothing is adopted yet, and references between the copies still have to be remapped by
// instantiate.
GameObject* SceneLibrary::copyTree(GameObject& original, Transform* parent, RemapTable& table) {
  GameObject& copy = rt_.scene().makeObject(original.name, parent);
  table.map[&original] = &copy;
  table.map[&original.transform()] = &copy.transform();
  copy.tag = original.tag;
  copy.activeSelf_ = original.activeSelf_;
  copy.transform_->localPosition_ = original.transform_->localPosition_;
  copy.transform_->localEuler_ = original.transform_->localEuler_;
  copy.transform_->localScale_ = original.transform_->localScale_;
  for (auto& c : original.components_) {
    // makeObject has already given the copy its transform, and the values were copied above.
    if (dynamic_cast<Transform*>(c.get())) continue;
    auto made = Registry::create(c->typeName());
    if (!made) throw std::logic_error("cannot copy unregistered component " + c->typeName());
    std::vector<void*> source;
    // The first pass over fields() gathers the original's fields into `source`; the second reads
    // them from index 0 into the new component. A component's fields() must therefore visit the
    // same fields in the same order each time.
    Fields collect(source);
    c->fields(collect);
    Fields apply(source, 0);
    made->fields(apply);
    made->enabled_ = c->enabled_;
    // Noted before the move below, which hands over ownership but leaves the component at the same
    // address.
    table.map[c.get()] = made.get();
    copy.attach(std::move(made));
  }
  for (Transform* child : original.transform_->children_)
    copyTree(child->gameObject(), copy.transform_, table);
  return &copy;
}

GameObject* SceneLibrary::instantiate(GameObject& original, Transform* parent) {
  RemapTable table;
  GameObject* root = copyTree(original, parent, table);
  root->name += "(Clone)";
  Fields remap(table);
  // Only possible once the whole tree exists, since a component may refer to an object that was
  // copied after it.
  for (auto& [from, to] : table.map)
    if (auto* c = dynamic_cast<Component*>(to); c && !dynamic_cast<Transform*>(c)) c->fields(remap);
  // After the remapping, so that Awake already sees references to the copies and not to the
  // original's parts.
  rt_.scene().adopt({root});
  return root;
}

// Builds the file for its errors alone and discards the result without adopting it, so no game
// callbacks run. Exceptions also become list entries, which lets checkAll carry on with the next
// file.
std::vector<std::string> SceneLibrary::checkFile(const std::string& rel, Kind kind) {
  try {
    nlohmann::json doc = SceneLoader::readAsset(rt_.assets(), rel);
    validate(doc, kind, rel);
    SceneLoader loader(rt_, rel);
    loader.setChecking(true);
    auto built =
        buildDocument(loader, doc, kind, std::filesystem::path(rel).stem().string(), nullptr);
    // For a template the name passed above is the file's stem: "prefabs/Enemy.json" is built as
    // "Enemy".
    auto found = loader.finish();
    rt_.scene().discard(built);
    return found;
  } catch (const SceneError& e) {
    return e.errors;
  } catch (const std::exception& e) {
    return {rel + ": " + e.what()};
  }
}

std::vector<std::string> SceneLibrary::checkAll() {
  std::vector<std::string> errors;
  const auto scenes = rt_.assets().list("scenes", ".json");
  // A check that finds nothing to check is a wrong folder, not a clean game.
  if (scenes.empty()) {
    const auto& root = rt_.assets().root();
    errors.push_back("scenes/: no scene files in " +
                     (root.empty() ? std::string("the assets") : root.string()) +
                     " (is this the assets folder?)");
  }
  for (const auto& rel : scenes) {
    auto found = checkFile(rel, Kind::Scene);
    errors.insert(errors.end(), found.begin(), found.end());
  }
  // Unlike an empty scenes folder, having no templates is not an error.
  for (const auto& rel : rt_.assets().list("prefabs", ".json")) {
    auto found = checkFile(rel, Kind::Template);
    errors.insert(errors.end(), found.begin(), found.end());
  }
  return errors;
}

}  // namespace engine
