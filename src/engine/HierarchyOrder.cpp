// Hierarchy positions by slot.
#include "engine/HierarchyOrder.h"

#include <algorithm>
#include <limits>

#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

namespace {
constexpr std::uint32_t kUnknown = std::numeric_limits<std::uint32_t>::max();
}

void HierarchyOrder::rebuild(const Runtime& rt) {
  // The order changes only with the hierarchy, which most frames leave alone.
  if (builtFor_ == rt.scene().hierarchyVersion()) return;
  walk(
      rt, [](void*, GameObject&) {}, nullptr);
}

void HierarchyOrder::walk(const Runtime& rt, void (*fn)(void*, GameObject&), void* context) {
  std::fill(index_.begin(), index_.end(), kUnknown);
  next_ = 0;
  fn_ = fn;
  context_ = context;
  builtFor_ = rt.scene().hierarchyVersion();
  // One pointer of capture keeps the std::function that visit() takes free of heap storage.
  rt.visit([this](GameObject& o) {
    if (o.slot() >= index_.size())
      index_.resize(std::max<std::size_t>(o.slot() + 1, index_.size() * 2), kUnknown);
    index_[o.slot()] = next_++;
    fn_(context_, o);
  });
}

std::uint32_t HierarchyOrder::of(const Object& o) const {
  return o.slot() < index_.size() ? index_[o.slot()] : kUnknown;
}

}  // namespace engine
