// Builds objects from scene and template documents (assets/scenes/*.json,
// assets/prefabs/*.json), strictly: every error names the file, the object path and the field.
//
//   {"objects": [ {"name": "Main", "tag": "Untagged", "active": true,
//                  "transform": {"position": [0, 1, 0], "rotation": 30, "scale": [1, 1, 1]},
//                  "components": [ {"type": "Hair_Controller", "enabled": true, ...fields} ],
//                  "children": [ ... ]},
//                 {"prefab": "HomeButton", "name": "Home", "transform": {...},
//                  "set": {"Back_ToMainPage": {"SceneString": "Selection"},
//                          "Icon#Image": {"color": "#FFFFFF"}}} ]}
// A template file holds one object: {"object": {...}}. References ("@Path/To/Object",
// "@Path#Type") are paths from the document's roots and are resolved once every object of
// the document exists. "set" changes fields of components inside a template instance (the
// root's, or a child's by path); its references are paths of the enclosing document.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Runtime;
class GameObject;
class Transform;

struct SceneError : std::runtime_error {
  explicit SceneError(std::vector<std::string> errors);
  std::vector<std::string> errors;
};

class SceneLoader {
 public:
  SceneLoader(Runtime& rt, std::string file);
  // Builds the objects of an array of object documents under `parent`. The objects are not
  // yet active (no lifecycle has run); call Runtime::adopt... through loadScene/instantiate.
  std::vector<GameObject*> build(const nlohmann::json& objects, Transform* parent);
  // Resolves the references; returns every error found so far.
  const std::vector<std::string>& finish();
  const std::vector<std::string>& errors() const { return errors_; }
  // For check-scenes: faults the game plays through (a missing sound) count as errors too.
  void setChecking(bool checking);

  static nlohmann::json readFile(const std::string& path);

 private:
  struct Impl;
  Runtime& rt_;
  std::string file_;
  std::vector<std::string> errors_;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
