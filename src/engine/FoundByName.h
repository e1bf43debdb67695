// A component of the scene object of a given name, found the first time it is asked for and
// kept while that object lives and stays active: game code that plays "a sound object by
// name" at every reward needs one whole-scene search, not one per reward.
//   engine::FoundByName<engine::AudioSource> dropSound_{"DropCoinSnd"};
//   if (auto* s = dropSound_.get()) s->play();
// Like Runtime::find, only active objects are found; when the kept one is gone or inactive,
// the next get() searches again (so a scene without the object searches on every ask).
#pragma once

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

namespace engine {

template <class T>
class FoundByName {
 public:
  explicit FoundByName(std::string name) : name_(std::move(name)) {}

  T* get() {
    if (T* kept = kept_.get(); kept && kept->gameObject().activeInHierarchy()) return kept;
    kept_.reset();
    GameObject* o = Runtime::current().find(name_);
    T* found = o ? o->getComponent<T>() : nullptr;
    kept_ = found;
    return found;
  }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  Ref<T> kept_;
};

}  // namespace engine
