// Strict scene and template loading.
#include "engine/SceneLoader.h"

#include <sstream>
#include <unordered_map>

#include "engine/AssetReader.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneLibrary.h"
#include "platform/Excerpt.h"
#include "platform/JsonReader.h"

namespace engine {

namespace {
// A transform as scene files write it: "rotation" may be one number (degrees about z) and
// "scale" one number for all three axes. Read in place, without a normalised copy.
struct TransformReading {
  const nlohmann::json& j;
  Transform& t;
  bool isNumber(const char* key) const {
    auto it = j.find(key);
    return it != j.end() && it->is_number();
  }
  void fields(Fields& f) {
    Vec3 position = t.localPosition(), euler = t.localEulerAngles(), scale = t.localScale();
    f("position", position);
    if (isNumber("rotation")) {
      float z = 0;
      f("rotation", z);
      euler = {0, 0, z};
    } else {
      f("rotation", euler);
    }
    if (isNumber("scale")) {
      float k = 1;
      f("scale", k);
      scale = {k, k, k};
    } else {
      f("scale", scale);
    }
    t.setLocalPosition(position);
    t.setLocalEulerAngles(euler);
    t.setLocalScale(scale);
  }
};

std::string join(const std::vector<std::string>& errors) {
  std::string out;
  for (const auto& e : errors) out += (out.empty() ? "" : "\n") + e;
  return out;
}
}  // namespace

SceneError::SceneError(std::vector<std::string> e)
    : std::runtime_error(join(e)), errors(std::move(e)) {}

nlohmann::json SceneLoader::readFile(const std::string& path) {
  try {
    return platform::JsonReader::parseFile(path, path);
  } catch (const std::exception& e) {
    throw SceneError({std::string(e.what())});
  }
}

nlohmann::json SceneLoader::readAsset(const AssetReader& assets, const std::string& asset) {
  try {
    return platform::JsonReader::parse(assets.bytes(asset), assets.location(asset));
  } catch (const std::exception& e) {
    throw SceneError({std::string(e.what())});
  }
}

// What one load may build, templates within templates included. A template that holds
// copies of itself grows as a power of its copies; the limits stop it long before memory does.
struct SceneLoader::Budget {
  std::size_t made = 0;
  bool spent = false;  // the first refusal stops every further object of the load
  struct Open {
    std::string name;
    std::size_t madeBefore;
  };
  std::vector<Open> instances;  // the template instances being built, outermost first
};

struct SceneLoader::Impl : LoadContext {
  Runtime& rt;
  std::string file;
  std::vector<std::string>& errors;
  std::string objectPath;
  int depth;
  bool checkingScenes = false;
  Budget& budget;
  int level = 0;  // how deep in the hierarchy the next object stands (a root is 1)

  struct Deferred {
    std::string objectPath, fieldPath, reference;
    Resolver assign;
  };
  std::vector<Deferred> deferred;
  std::unordered_map<std::string, GameObject*> byPath;

  Impl(Runtime& r, std::string f, std::vector<std::string>& e, int d, Budget& b)
      : rt(r), file(std::move(f)), errors(e), depth(d), budget(b) {}

  // One more object at hierarchy level `at`, or an error and false.
  bool mayBuild(int at) {
    if (budget.spent) return false;
    if (at > SceneLoader::kMaxObjectDepth) {
      error("",
            "objects nest deeper than " + std::to_string(SceneLoader::kMaxObjectDepth) + " levels");
      budget.spent = true;
      return false;
    }
    ++budget.made;
    for (const auto& open : budget.instances)
      if (budget.made - open.madeBefore > SceneLoader::kMaxInstanceObjects) {
        error("", "template " + platform::excerpt(open.name, 120) + " builds more than " +
                      std::to_string(SceneLoader::kMaxInstanceObjects) +
                      " objects (does it hold copies of itself?)");
        budget.spent = true;
        return false;
      }
    if (budget.made > SceneLoader::kMaxLoadObjects) {
      error("", "more than " + std::to_string(SceneLoader::kMaxLoadObjects) +
                    " objects in one document");
      budget.spent = true;
      return false;
    }
    return true;
  }

  void error(const std::string& fieldPath, const std::string& message) override {
    // Names and values come from the file and may be huge: each part is cut for the line.
    errors.push_back(file + ": " +
                     (objectPath.empty() ? "<document>" : platform::excerpt(objectPath, 240)) +
                     ": " + (fieldPath.empty() ? "" : platform::excerpt(fieldPath, 240) + ": ") +
                     platform::excerpt(message, 480));
  }
  void deferReference(const std::string& fieldPath, const std::string& reference,
                      Resolver assign) override {
    deferred.push_back({objectPath, fieldPath, reference, std::move(assign)});
  }
  bool assetExists(const std::string& path) const override {
    return rt.library().assetExists(path);
  }
  bool checking() const override { return checkingScenes; }
  bool prefabExists(const std::string& name) const override {
    return rt.assets().exists("prefabs/" + name + ".json");
  }

  void registerPaths(GameObject& o, const std::string& path) {
    byPath.emplace(path, &o);
    for (Transform* c : o.transform().children())
      registerPaths(c->gameObject(), path + "/" + c->gameObject().name);
  }

  GameObject* buildObject(const nlohmann::json& j, Transform* parent, const std::string& parentPath,
                          int index) {
    std::string where = parentPath.empty() ? "" : parentPath + "/";
    if (!j.is_object()) {
      objectPath = where + "[" + std::to_string(index) + "]";
      error("", "expected an object");
      return nullptr;
    }
    if (j.contains("prefab")) return buildPrefabInstance(j, parent, parentPath, index);

    std::string name;
    if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
    objectPath = where + (name.empty() ? "[" + std::to_string(index) + "]" : name);
    if (name.empty()) error("name", "every object needs a name");
    static const char* known[] = {"name", "tag", "active", "transform", "components", "children"};
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::none_of(std::begin(known), std::end(known),
                       [&](const char* k) { return it.key() == k; }))
        error(it.key(), "unknown field");

    if (!mayBuild(level + 1)) return nullptr;
    GameObject& o = rt.scene().makeObject(name, parent);
    std::string myPath = objectPath;
    byPath.emplace(myPath, &o);
    applyCommon(j, o);

    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) {
        error("components", "expected an array");
      } else {
        for (std::size_t i = 0; i < it->size(); ++i) {
          objectPath = myPath;
          buildComponent((*it)[i], o, i);
        }
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) {
        objectPath = myPath;
        error("children", "expected an array");
      } else {
        ++level;
        for (std::size_t i = 0; i < it->size(); ++i)
          buildObject((*it)[i], &o.transform(), myPath, static_cast<int>(i));
        --level;
      }
    }
    objectPath = myPath;
    return &o;
  }

  // name, tag, active and transform, on a plain object or a template instance.
  void applyCommon(const nlohmann::json& j, GameObject& o) {
    if (auto it = j.find("tag"); it != j.end()) {
      if (it->is_string())
        o.tag = it->get<std::string>();
      else
        error("tag", "expected a string");
    }
    if (auto it = j.find("active"); it != j.end()) {
      if (it->is_boolean())
        o.activeSelf_ = it->get<bool>();
      else
        error("active", "expected a bool");
    }
    if (auto it = j.find("transform"); it != j.end()) {
      TransformReading reading{*it, o.transform()};
      readObjectFields(*it, reading, *this, "transform");
    }
  }

  void buildComponent(const nlohmann::json& j, GameObject& o, std::size_t index) {
    std::string label = "components[" + std::to_string(index) + "]";
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      error(label, "a component needs a \"type\"");
      return;
    }
    std::string type = j["type"].get<std::string>();
    if (type == "Transform") {
      error(label, "the transform is set with \"transform\", not as a component");
      return;
    }
    auto c = Registry::create(type);
    if (!c) {
      error(label, "unknown component type " + type);
      return;
    }
    if (auto it = j.find("enabled"); it != j.end()) {
      if (it->is_boolean())
        c->setEnabled(it->get<bool>());
      else
        error(type + ".enabled", "expected a bool");
    }
    readObjectFields(j, *c, *this, type, {"type", "enabled"});
    o.attach(std::move(c));
  }

  GameObject* buildPrefabInstance(const nlohmann::json& j, Transform* parent,
                                  const std::string& parentPath, int index) {
    std::string where = parentPath.empty() ? "" : parentPath + "/";
    objectPath = where + "[" + std::to_string(index) + "]";
    if (!j["prefab"].is_string()) {
      error("prefab", "expected a template name");
      return nullptr;
    }
    std::string prefab = j["prefab"].get<std::string>();
    static const char* known[] = {"prefab",    "name",     "tag", "active",
                                  "transform", "children", "set"};
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::none_of(std::begin(known), std::end(known),
                       [&](const char* k) { return it.key() == k; }))
        error(it.key(), "unknown field of a template instance");
    if (depth > 8) {
      // Every copy of a template that holds copies of itself ends here: one error ends the
      // load rather than one for each of its copies.
      if (!budget.spent)
        error("prefab", "templates nest too deep (a template that contains itself?)");
      budget.spent = true;
      return nullptr;
    }
    const nlohmann::json* doc = nullptr;
    try {
      doc = &rt.library().templateDocument(prefab);
    } catch (const SceneError& e) {
      for (const auto& m : e.errors) error("prefab", m);
      return nullptr;
    }
    Impl inner(rt, "prefabs/" + prefab + ".json", errors, depth + 1, budget);
    inner.checkingScenes = checkingScenes;
    inner.level = level;
    budget.instances.push_back({prefab, budget.made});
    GameObject* o = inner.buildObject((*doc)["object"], parent, "", 0);
    budget.instances.pop_back();
    inner.resolve();
    if (!o) return nullptr;
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string())
        o->name = it->get<std::string>();
      else
        error("name", "expected a string");
    }
    objectPath = where + o->name;
    applyCommon(j, *o);
    std::string myPath = objectPath;
    if (auto it = j.find("children"); it != j.end() && it->is_array()) {
      ++level;
      for (std::size_t i = 0; i < it->size(); ++i)
        buildObject((*it)[i], &o->transform(), myPath, static_cast<int>(i + 1000));
      --level;
    }
    registerPaths(*o, myPath);
    if (auto it = j.find("set"); it != j.end()) applyOverrides(*it, *o, myPath);
    objectPath = myPath;
    return o;
  }

  // "set": {"Type": {fields}, "Child/Path#Type": {fields}} changes fields of components
  // inside a template instance. Its references are read in this document, so an instance
  // can point at the scene's own objects.
  void applyOverrides(const nlohmann::json& set, GameObject& root, const std::string& rootPath) {
    objectPath = rootPath;
    if (!set.is_object()) {
      error("set", "expected an object of \"Path#Type\": {fields}");
      return;
    }
    for (auto it = set.begin(); it != set.end(); ++it) {
      std::string key = it.key(), path, type = key;
      if (auto hash = key.find('#'); hash != std::string::npos) {
        path = key.substr(0, hash);
        type = key.substr(hash + 1);
      }
      GameObject* target = &root;
      if (!path.empty()) {
        Transform* t = root.transform().find(path);
        target = t ? &t->gameObject() : nullptr;
      }
      objectPath = rootPath;
      if (!target) {
        error("set." + key, "no object " + path + " in the template");
        continue;
      }
      Component* c = target->getComponent(type);
      if (!c) {
        error("set." + key, "no component " + type + " on " + target->name);
        continue;
      }
      objectPath = rootPath + (path.empty() ? "" : "/" + path);
      if (auto en = it->find("enabled"); en != it->end()) {
        if (en->is_boolean())
          c->setEnabled(en->get<bool>());
        else
          error(type + ".enabled", "expected a bool");
      }
      readObjectFields(*it, *c, *this, type, {"enabled"});
    }
    objectPath = rootPath;
  }

  void resolve() {
    for (auto& d : deferred) {
      objectPath = d.objectPath;
      std::string ref = d.reference.substr(1);
      std::string type;
      if (auto hash = ref.find('#'); hash != std::string::npos) {
        type = ref.substr(hash + 1);
        ref = ref.substr(0, hash);
      }
      auto it = byPath.find(ref);
      if (it == byPath.end()) {
        error(d.fieldPath, "dangling reference " + d.reference);
        continue;
      }
      if (!type.empty() && type != "Transform" && !Registry::has(type)) {
        error(d.fieldPath, "reference " + d.reference + " names an unknown component type");
        continue;
      }
      std::string problem = d.assign(*it->second, type);
      if (!problem.empty()) error(d.fieldPath, "reference " + d.reference + " " + problem);
    }
    deferred.clear();
  }
};

SceneLoader::SceneLoader(Runtime& rt, std::string file)
    : rt_(rt),
      file_(std::move(file)),
      budget_(std::make_shared<Budget>()),
      impl_(std::make_shared<Impl>(rt, file_, errors_, 0, *budget_)) {}

namespace {
int levelOf(const Transform* t) {
  int level = 0;
  for (; t; t = t->parent()) ++level;
  return level;
}
}  // namespace

std::vector<GameObject*> SceneLoader::build(const nlohmann::json& objects, Transform* parent) {
  std::vector<GameObject*> roots;
  if (!objects.is_array()) {
    impl_->objectPath.clear();
    impl_->error("objects", "expected an array");
    return roots;
  }
  impl_->level = levelOf(parent);
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (GameObject* o = impl_->buildObject(objects[i], parent, "", static_cast<int>(i)))
      roots.push_back(o);
  return roots;
}

std::vector<GameObject*> SceneLoader::buildInstance(const nlohmann::json& object, Transform* parent,
                                                    const std::string& templateName) {
  impl_->level = levelOf(parent);
  budget_->instances.push_back({templateName, budget_->made});
  GameObject* o = impl_->buildObject(object, parent, "", 0);
  budget_->instances.pop_back();
  return o ? std::vector<GameObject*>{o} : std::vector<GameObject*>{};
}

void SceneLoader::setChecking(bool checking) {
  impl_->checkingScenes = checking;
}

const std::vector<std::string>& SceneLoader::finish() {
  impl_->resolve();
  return errors_;
}

}  // namespace engine
