// Listeners that behaviours add when they are enabled and remove when they are disabled, told
// in the order they were added. Each listener is keyed by the behaviour that added it, and one
// whose behaviour is gone is skipped, so a destroyed listener is never called.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"

template <class... Args>
class Listeners {
 public:
  void add(engine::Behaviour& owner, std::function<void(Args...)> fn) {
    remove(owner);
    entries_.push_back({engine::Ref<engine::Behaviour>(&owner), std::move(fn)});
  }
  void remove(engine::Behaviour& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner.get() == &owner; });
  }
  std::size_t size() const { return entries_.size(); }
  // A listener may add or remove listeners while it is told; the round goes over the list as
  // it was when the round began.
  void notify(Args... args) const {
    std::vector<Entry> round = entries_;
    for (const Entry& e : round)
      if (e.owner.get()) e.fn(args...);
  }

 private:
  struct Entry {
    engine::Ref<engine::Behaviour> owner;
    std::function<void(Args...)> fn;
  };
  std::vector<Entry> entries_;
};
