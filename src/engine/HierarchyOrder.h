// The position of every object in hierarchy order (the scene's roots in order, each followed
// by its sub-tree, parents before children), as one number per object slot. Rebuilt by one
// walk over the scene; drawing and hit testing break sorting ties with it.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Runtime;
class Object;
class GameObject;

class HierarchyOrder {
 public:
  void rebuild(const Runtime& rt);
  // The same walk, also handing every object to `also` (so one walk serves two needs).
  template <class F>
  void rebuild(const Runtime& rt, F&& also);
  // Objects created since the last rebuild come after every other.
  std::uint32_t of(const Object& o) const;

 private:
  void walk(const Runtime& rt, void (*fn)(void*, GameObject&), void* context);

  std::vector<std::uint32_t> index_;  // by object slot; kept between rebuilds (no reallocation)
  std::uint32_t next_ = 0;
  void (*fn_)(void*, GameObject&) = nullptr;
  void* context_ = nullptr;
  std::uint64_t builtFor_ = 0;  // the scene's hierarchy version when last walked
};

template <class F>
void HierarchyOrder::rebuild(const Runtime& rt, F&& also) {
  walk(
      rt, [](void* ctx, GameObject& o) { (*static_cast<std::remove_reference_t<F>*>(ctx))(o); },
      &also);
}

}  // namespace engine
