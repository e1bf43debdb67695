// The scene library: reads scene and template files, keeps templates once read, builds
// objects from them (through SceneLoader), copies live objects, and checks every file.
// Every document, whether loaded, instantiated or checked, passes the same validator.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Runtime;
class Transform;
struct Prefab;
struct RemapTable;

class SceneLibrary {
 public:
  enum class Kind { Scene, Template };

  explicit SceneLibrary(Runtime& rt);

  // Throws SceneError naming `file` unless the document has the shape of its kind: a scene
  // is {"objects": [...]}, a template {"object": {...}}, nothing else.
  static void validate(const nlohmann::json& doc, Kind kind, const std::string& file);
  // The objects a valid document builds, as an array (a scene's own, or the template's one).
  static nlohmann::json objectsOf(const nlohmann::json& doc, Kind kind);

  // Builds a scene document; throws SceneError and leaves the running scene alone when the
  // document has errors. Otherwise the old scene goes and the new one starts.
  void loadScene(const nlohmann::json& doc, const std::string& name, const std::string& file);
  void loadSceneFile(const std::string& name);
  GameObject* instantiate(const Prefab& prefab, Transform* parent);
  GameObject* instantiate(GameObject& original, Transform* parent);
  // A template document (read once, then kept).
  const nlohmann::json& templateDocument(const std::string& name);
  std::vector<std::string> checkAll();

 private:
  GameObject* copyTree(GameObject& original, Transform* parent, RemapTable& table);
  std::vector<std::string> checkFile(const std::filesystem::path& file, Kind kind);

  Runtime& rt_;
  std::map<std::string, nlohmann::json> templates_;
};

}  // namespace engine
