// Method tables, built once per class from each class's methods() list.
#include "engine/Methods.h"

#include <memory>

#include "engine/Component.h"

namespace engine {

// Resolves names to callables through one table per dynamic class, filled by the first instance's
// methods() and shared by later ones. An unknown name gives null.
const Methods::Invoker* Methods::find(std::string_view name) const {
  auto it = invokers_.find(std::string(name));
  return it == invokers_.end() ? nullptr : &it->second;
}

const Methods::Starter* Methods::findRoutine(std::string_view name) const {
  auto it = starters_.find(std::string(name));
  return it == starters_.end() ? nullptr : &it->second;
}

const Methods& Methods::of(Component& c) {
  static std::unordered_map<std::type_index, std::unique_ptr<Methods>> tables;
  std::type_index key(typeid(c));
  auto it = tables.find(key);
  if (it != tables.end()) return *it->second;
  // Held by pointer, so the references handed out survive a rehash of the map.
  auto table = std::make_unique<Methods>();
  c.methods(*table);
  return *tables.emplace(key, std::move(table)).first->second;
}

}  // namespace engine
