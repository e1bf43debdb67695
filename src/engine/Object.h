// Base of everything a scene holds (game objects and components) and the Ref<T> handle that
// reads null once its target is destroyed.
//
// Every live Object owns a slot in one process-wide table; a slot's generation changes when
// its object dies, so a Ref (slot, generation) can tell a live target from a dead one without
// owning it and without dangling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }
  // Destroy was asked for; the object still exists until the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Scene;
  std::uint32_t slot_;
  std::uint32_t generation_;
  bool destroyRequested_ = false;
};

namespace detail {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
std::vector<Slot>& slots();
// Where the table's entries are now (set whenever it grows), so that a look-up is a couple of
// loads rather than a call.
inline Slot* slotData = nullptr;
inline std::size_t slotCount = 0;
inline Object* lookup(std::uint32_t slot, std::uint32_t generation) {
  if (generation == 0 || slot >= slotCount) return nullptr;
  const Slot& entry = slotData[slot];
  return entry.generation == generation ? entry.object : nullptr;
}
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit by design, like a pointer
    if (target) {
      slot_ = target->slot();
      generation_ = target->generation();
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    Object* o = detail::lookup(slot_, generation_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { slot_ = generation_ = 0; }
  // True when this handle was set at some time, even if its target is gone now.
  bool wasAssigned() const { return generation_ != 0; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
