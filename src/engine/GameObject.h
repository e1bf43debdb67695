// A scene object: name, tag, active flag, transform and components.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Arg.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Runtime;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activates or deactivates this object and so its whole sub-tree.
  void setActive(bool active);

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // The first component of type T on this object or a descendant, in hierarchy order.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (auto* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  Component* getComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Adds a component; on an active object its Awake and OnEnable run at once.
  template <class T>
  T& addComponent() {
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  // Adds a component whose fields `init` sets first, so that its Awake and OnEnable (at once
  // on an active object) see them, as they see the fields of a scene file:
  //   object.addComponent<Rigidbody>([](Rigidbody& b) { b.isKinematic = false; });
  // `init` runs before the component joins the object; gameObject() already answers.
  template <class T, class Init>
  requires std::invocable<Init&, T&> T& addComponent(Init&& init) {
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    owned->gameObject_ = this;
    init(ref);
    attach(std::move(owned));
    return ref;
  }
  Component& addComponent(std::string_view typeName);

  // Calls `method` on every component of this object that has it. With `requireReceiver`,
  // no receiver at all is logged as an error.
  void sendMessage(std::string_view method, const Arg& arg = {}, bool requireReceiver = true);

  // "Root/Child/Grandchild".
  std::string path() const;
  Runtime& runtime() const { return *runtime_; }
  int sceneId() const { return sceneId_; }

 private:
  friend class Scene;
  friend class SceneLibrary;
  friend class SceneLoader;
  GameObject(Runtime& rt, std::string name);
  void attach(std::unique_ptr<Component> component);

  Runtime* runtime_;
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the object joins the scene
  bool live_ = false;               // false while a loader is still building it
  int sceneId_ = 0;
};

}  // namespace engine
