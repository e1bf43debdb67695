// Sort key lookup.
#include "engine/Sorting.h"

#include "engine/GameObject.h"

namespace engine {

SortKey sortKeyOf(const GameObject& object) {
  for (auto& c : object.components())
    if (auto* s = dynamic_cast<const Sortable*>(c.get())) return s->sortKey();
  return {};
}

}  // namespace engine
