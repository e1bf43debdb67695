// Per-class tables of named methods. A behaviour lists the methods that scene data and
// messages may call by name:
//   void methods(Methods& m) override { m("OnClickNext", &Hair_Controller::OnClickNext); }
// Methods take no argument or one int, bool, float or string argument; methods returning a
// Routine can be started by name (startRoutine("Name")). The table is built once per class.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/Arg.h"

namespace engine {

class Component;
class Routine;

class Methods {
 public:
  // Calls the method with `arg`; returns an error text, empty on success.
  using Invoker = std::function<std::string(Component&, const Arg&)>;
  using Starter = std::function<Routine(Component&, const Arg&)>;

  template <class C>
  void operator()(std::string_view name, void (C::*fn)()) {
    add(name, [fn](Component& c, const Arg&) -> std::string {
      (static_cast<C&>(c).*fn)();
      return {};
    });
  }

  template <class C, class A>
  void operator()(std::string_view name, void (C::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    add(name, [fn, n = std::string(name)](Component& c, const Arg& arg) -> std::string {
      Plain value{};
      if (!argAs<Plain>(arg, value)) return "method " + n + " cannot take " + describe(arg);
      (static_cast<C&>(c).*fn)(value);
      return {};
    });
  }

  template <class C>
  void operator()(std::string_view name, Routine (C::*fn)());
  template <class C, class A>
  void operator()(std::string_view name, Routine (C::*fn)(A));

  const Invoker* find(std::string_view name) const;
  const Starter* findRoutine(std::string_view name) const;

  // The table of the dynamic class of `c`, built on first use.
  static const Methods& of(Component& c);

 private:
  void add(std::string_view name, Invoker inv) { invokers_[std::string(name)] = std::move(inv); }
  void addRoutine(std::string_view name, Starter s) { starters_[std::string(name)] = std::move(s); }
  std::unordered_map<std::string, Invoker> invokers_;
  std::unordered_map<std::string, Starter> starters_;
};

}  // namespace engine
