// The scene library: reads scene and template files, keeps templates once read, builds
// objects from them (through SceneLoader), copies live objects, and checks every file.
// Every document, whether loaded, instantiated or checked, passes the same validator.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Runtime;
class SceneLoader;
class Transform;
struct Prefab;
struct RemapTable;

class SceneLibrary {
 public:
  enum class Kind { Scene, Template };

  explicit SceneLibrary(Runtime& rt);
  ~SceneLibrary();

  // Throws SceneError naming `file` unless the document has the shape of its kind: a scene
  // is {"objects": [...]}, a template {"object": {...}}, nothing else; and nothing in it is
  // nested deeper than the JSON reader allows (a document built in code never met that limit).
  static void validate(const nlohmann::json& doc, Kind kind, const std::string& file);

  // Builds a scene document; throws SceneError and leaves the running scene alone when the
  // document has errors. Otherwise the old scene goes and the new one starts.
  void loadScene(const nlohmann::json& doc, const std::string& name, const std::string& file);
  void loadSceneFile(const std::string& name);
  // A copy of the template's master: the template is read and built once (checked as a
  // scene's objects are), kept out of the scene, and every instance after that is a copy of
  // those objects, with no JSON read and no asset looked for on disk.
  GameObject* instantiate(const Prefab& prefab, Transform* parent);
  GameObject* instantiate(GameObject& original, Transform* parent);
  // A template document (read once, then kept).
  const nlohmann::json& templateDocument(const std::string& name);
  std::vector<std::string> checkAll();
  // Every picture a scene document can show: the picture files its objects name anywhere
  // (sprites, and the sprite fields and lists of behaviours: a tool's look, a shade's hair),
  // and those of the templates it places or can instantiate, followed through templates
  // they name. Only files that exist are listed, each once.
  std::vector<std::string> picturesOf(const nlohmann::json& doc);
  // The same for a scene file by name, or a template by name; empty when it cannot be read.
  std::vector<std::string> picturesOfScene(const std::string& name);
  std::vector<std::string> picturesOfTemplate(const std::string& name);
  // The pictures of the scene loaded last.
  const std::vector<std::string>& scenePictures() const { return scenePictures_; }
  // Frees the template masters (at teardown, before the scene's objects go).
  void dropMasters();
  // Whether an asset file exists, looked for once per path (scene files name the same
  // pictures and sounds many times over).
  bool assetExists(const std::string& path);

 private:
  GameObject* copyTree(GameObject& original, Transform* parent, RemapTable& table);
  // Builds the objects of a valid document, read in place (a scene's array, a template's one).
  static std::vector<GameObject*> buildDocument(SceneLoader& loader, const nlohmann::json& doc,
                                                Kind kind, const std::string& name,
                                                Transform* parent);
  std::vector<std::string> checkFile(const std::string& asset, Kind kind);

  GameObject& master(const Prefab& prefab);

  Runtime& rt_;
  // Held by pointer: the header stays clear of the JSON library (the renderer includes it).
  std::map<std::string, std::unique_ptr<const nlohmann::json>> templates_;
  std::map<std::string, GameObject*> masters_;
  std::unordered_map<std::string, bool> assetsSeen_;
  std::vector<std::string> scenePictures_;
};

}  // namespace engine
