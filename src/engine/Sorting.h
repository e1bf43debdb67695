// Draw order shared by the renderer (what is drawn on top) and pointer input (what is hit
// first). A component that draws implements Sortable; an object's key is that of its first
// Sortable component, or (0, 0).
#pragma once

#include <compare>

namespace engine {

class GameObject;

struct SortKey {
  int layer = 0;  // sorting layer, lower first
  int order = 0;  // order in layer, lower first
  auto operator<=>(const SortKey&) const = default;
};

class Sortable {
 public:
  virtual ~Sortable() = default;
  virtual SortKey sortKey() const = 0;
};

SortKey sortKeyOf(const GameObject& object);

}  // namespace engine
