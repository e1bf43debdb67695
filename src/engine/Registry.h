// The registry of component types by name, filled by static registration in each
// component's source file:
//   SALON_COMPONENT(Hair_Controller);
// and of runtime systems (physics, tweens, renderer...), created for every Runtime:
//   SALON_SYSTEM(TweenSystem);
// Systems run in the order of the table in engine/SystemOrder.cpp; a system missing from it
// stops the runtime from starting. (A number after the name, the older spelling, is ignored.)
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class System;
class Runtime;

class Registry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using SystemFactory = std::function<std::unique_ptr<System>(Runtime&)>;

  static void addComponent(std::string name, std::type_index type, Factory factory);
  static std::unique_ptr<Component> create(std::string_view name);
  static bool has(std::string_view name);
  static const std::string& nameOf(std::type_index type);
  static std::vector<std::string> componentNames();

  // Systems are created, and called at each phase, in the order of systemOrder().
  static void addSystem(std::string name, SystemFactory factory);
  struct SystemInfo {
    std::string name;
    SystemFactory factory;
  };
  // Every registered system in the order of systemOrder(); throws std::logic_error naming a
  // registered system that has no place in the table, or a place in it with no system.
  static std::vector<SystemInfo> systems();
  // The one table of the systems' order (engine/SystemOrder.cpp).
  static const std::vector<std::string_view>& systemOrder();
};

namespace detail {
template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) {
    Registry::addComponent(name, typeid(T), [] { return std::make_unique<T>(); });
  }
};
struct SystemRegistrar {
  SystemRegistrar(const char* name, Registry::SystemFactory f) {
    Registry::addSystem(name, std::move(f));
  }
};
}  // namespace detail

}  // namespace engine

#define SALON_CONCAT2(a, b) a##b
#define SALON_CONCAT(a, b) SALON_CONCAT2(a, b)
#define SALON_COMPONENT(Type)                                                                    \
  static const ::engine::detail::ComponentRegistrar<Type> SALON_CONCAT(salonComponentRegistrar_, \
                                                                       __LINE__) {               \
#Type                                                                                        \
  }
#define SALON_SYSTEM(Type, ...)                                                                  \
  static const ::engine::detail::SystemRegistrar SALON_CONCAT(salonSystemRegistrar_, __LINE__) { \
#Type, [](::engine::Runtime & rt) -> std::unique_ptr < ::engine::System>                     \
    { return std::make_unique<Type>(rt); }                                                       \
  }
