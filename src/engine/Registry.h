// The registry of component types by name, filled by static registration in each
// component's source file:
//   SALON_COMPONENT(Hair_Controller);
// and of runtime systems (physics, tweens, renderer...), created for every Runtime:
//   SALON_SYSTEM(TweenSystem, 300);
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

  // Systems are created in ascending `order` for every runtime.
  static void addSystem(std::string name, int order, SystemFactory factory);
  struct SystemInfo {
    std::string name;
    int order;
    SystemFactory factory;
  };
  static const std::vector<SystemInfo>& systems();
};

namespace detail {
template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) {
    Registry::addComponent(name, typeid(T), [] { return std::make_unique<T>(); });
  }
};
struct SystemRegistrar {
  SystemRegistrar(const char* name, int order, Registry::SystemFactory f) {
    Registry::addSystem(name, order, std::move(f));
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
#define SALON_SYSTEM(Type, order)                                                                \
  static const ::engine::detail::SystemRegistrar SALON_CONCAT(salonSystemRegistrar_, __LINE__) { \
#Type, order,                                                                                \
        [](::engine::Runtime & rt) -> std::unique_ptr < ::engine::System>                        \
    { return std::make_unique<Type>(rt); }                                                       \
  }
