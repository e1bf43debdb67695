// Sort keys and draw ranks of objects.
#include "engine/Sorting.h"

#include "engine/GameObject.h"
#include "engine/HierarchyOrder.h"

namespace engine {

SortKey sortKeyOf(const GameObject& object) {
  for (auto& c : object.components())
    if (auto* s = dynamic_cast<const Sortable*>(c.get())) return s->sortKey();
  return {};
}

DrawRank drawRankOf(const GameObject& object, const HierarchyOrder& order) {
  return {sortKeyOf(object), order.of(object)};
}

}  // namespace engine
