// Component and system registries (filled before main by static registration).
#include "engine/Registry.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "engine/Component.h"

namespace engine {
namespace {
// Holds the tables that static registration fills before main and answers look-ups in them. A
// component is entered twice, its factory under its name and its name under its C++ type, so it
// can be created from text and named from an instance. Systems are kept in arrival order and
// sorted by systemOrder() only when asked for.
struct Tables {
  std::map<std::string, Registry::Factory, std::less<>> factories;
  std::unordered_map<std::type_index, std::string> names;
  std::vector<Registry::SystemInfo> systems;
};
Tables& tables() {
  // Built on first use, because registrars in other source files may run before this file's own
  // statics would be initialised.
  static Tables t;
  return t;
}
}  // namespace

void Registry::addComponent(std::string name, std::type_index type, Factory factory) {
  auto& t = tables();
  // The name is copied here first, since the next line moves it away.
  t.names[type] = name;
  t.factories[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> Registry::create(std::string_view name) {
  auto& t = tables();
  auto it = t.factories.find(name);
  if (it == t.factories.end()) return nullptr;
  return it->second();
}

bool Registry::has(std::string_view name) {
  return tables().factories.count(name) > 0;
}

const std::string& Registry::nameOf(std::type_index type) {
  static const std::string unknown = "Component";
  auto& t = tables();
  auto it = t.names.find(type);
  // Either string outlives the call: one is static, the other sits in a map node that rehashing
  // doesn't move.
  return it == t.names.end() ? unknown : it->second;
}

std::vector<std::string> Registry::componentNames() {
  std::vector<std::string> out;
  for (auto& [name, f] : tables().factories) out.push_back(name);
  return out;
}

void Registry::addSystem(std::string name, SystemFactory factory) {
  tables().systems.push_back({std::move(name), std::move(factory)});
}

std::vector<Registry::SystemInfo> Registry::systems() {
  const auto& registered = tables().systems;
  for (const auto& info : registered)
    if (std::find(systemOrder().begin(), systemOrder().end(), info.name) == systemOrder().end())
      throw std::logic_error("system " + info.name + " has no place in engine/SystemOrder.cpp");
  std::vector<SystemInfo> ordered;
  // The loop above caught systems without a place; this one catches places without a system.
  // Registered as B, A with the order A, B, the result is A, B.
  for (std::string_view name : systemOrder()) {
    auto it = std::find_if(registered.begin(), registered.end(),
                           [&](const SystemInfo& info) { return info.name == name; });
    if (it == registered.end())
      throw std::logic_error("engine/SystemOrder.cpp names " + std::string(name) +
                             ", which is not registered");
    ordered.push_back(*it);
  }
  return ordered;
}

}  // namespace engine
