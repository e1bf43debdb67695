// Game objects: activation, components and messages.
#include "engine/GameObject.h"

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace engine {

// Builds an object around its transform and handles activation, added components and messages. The
// transform is always the first component; addComponent passes later ones through attach, which
// takes ownership and then tells the scene. setActive changes only the object's own flag and
// leaves the effect on the hierarchy to the scene.
GameObject::GameObject(Runtime& rt, std::string n) : name(std::move(n)), runtime_(&rt) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go in reverse order so the transform (first) outlives the others.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Saved before the change because the scene is handed the old effective state.
  bool was = activeInHierarchy_;
  activeSelf_ = active;
  runtime_->scene().onActiveChanged(*this, was);
}

Component* GameObject::getComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->typeName() == typeName) return c.get();
  return nullptr;
}

Component& GameObject::addComponent(std::string_view typeName) {
  auto c = Registry::create(typeName);
  if (!c) throw std::invalid_argument("unknown component type " + std::string(typeName));
  Component& ref = *c;
  attach(std::move(c));
  return ref;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  // The owner is set before the scene is told, so code run from there can use gameObject().
  component->gameObject_ = this;
  // Taken before the move below empties `component`.
  Component& ref = *component;
  components_.push_back(std::move(component));
  runtime_->scene().onComponentAttached(ref);
}

void GameObject::sendMessage(std::string_view method, const Arg& arg, bool requireReceiver) {
  bool received = false;
  // Index loop: a receiver may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // The raw pointer stays good if the call grows the vector, since only the owning pointers
    // move.
    Component* c = components_[i].get();
    if (c->hasMethod(method)) {
      received = true;
      c->call(method, arg);
    }
  }
  if (!received && requireReceiver)
    platform::log::error("SendMessage {} has no receiver on {}", method, path());
}

std::string GameObject::path() const {
  std::string p = name;
  // Prepends one ancestor per step: "C" becomes "B/C", then "A/B/C".
  for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
  return p;
}

}  // namespace engine
