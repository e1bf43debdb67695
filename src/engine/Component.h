// Components: what an object is made of. Built-in components (sprites, colliders, UI, audio)
// and game behaviours share this base; the runtime drives their lifecycle.
#pragma once

#include <string>

#include "engine/Fields.h"
#include "engine/Methods.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  // The registered type name ("SpriteRenderer", "Hair_Controller").
  const std::string& typeName() const;

  // Fields set from scene files; see Fields.h.
  virtual void fields(Fields&) {}
  // Methods callable by name; see Methods.h.
  virtual void methods(Methods&) {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Calls the named method of this component; logs and returns false when it has none.
  bool call(std::string_view method, const Arg& arg = {});
  bool hasMethod(std::string_view method);

 protected:
  Component() = default;

  // Lifecycle, in the order the runtime documents (Runtime.h). Built-in components use these
  // to join their systems; behaviours add Start and Update.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Scene;
  friend class SceneLibrary;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
};

}  // namespace engine
