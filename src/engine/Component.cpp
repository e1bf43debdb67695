// Component base: enabled state, the registered type name and calls by method name.
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}

const std::string& Component::typeName() const {
  // typeid on a polymorphic object gives its dynamic class, so the lookup finds the derived type's
  // name even through a Component reference.
  return Registry::nameOf(typeid(*this));
}

void Component::setEnabled(bool value) {
  // Setting the value it already has must stop here, so that the scene hears only of real changes.
  if (enabled_ == value) return;
  enabled_ = value;
  // Until a component is attached to an object it has no scene to tell, so the flag is just
  // stored.
  if (gameObject_) gameObject_->runtime().scene().onEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::hasMethod(std::string_view method) {
  const Methods& table = Methods::of(*this);
  return table.find(method) || table.findRoutine(method);
}

bool Component::call(std::string_view method, const Arg& arg) {
  const Methods& table = Methods::of(*this);
  // Plain methods are looked up before routines, so a name found in both runs as a plain method.
  if (const Methods::Invoker* inv = table.find(method)) {
    std::string error;
    gameObject_->runtime().guarded(*this, std::string(method).c_str(),
                                   [&] { error = (*inv)(*this, arg); });
    if (!error.empty()) {
      platform::log::error("{}.{}: {}", typeName(), method, error);
      return false;
    }
    return true;
  }
  // Routines need startRoutine, which only Behaviour has; any other component falls through to the
  // error below.
  if (table.findRoutine(method)) {
    auto* b = dynamic_cast<Behaviour*>(this);
    if (b) {
      b->startRoutine(method, arg);
      return true;
    }
  }
  platform::log::error("{} has no method {} (on {})", typeName(), method, gameObject_->path());
  return false;
}

}  // namespace engine
