// Draw order shared by the renderer (what is drawn on top) and pointer input (what is hit
// first). A component that draws implements Sortable; an object's key is that of its first
// Sortable component, or (0, 0). The one rule: items are drawn in ascending DrawRank (sorting
// layer, then order in layer, then hierarchy order; depth plays no part), and the pointer
// takes the item of the highest rank under it, the one drawn on top.
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

class GameObject;

struct SortKey {
  int layer = 0;  // sorting layer, lower first
  int order = 0;  // order in layer, lower first
  auto operator<=>(const SortKey&) const = default;
};

struct DrawRank {
  SortKey key;
  std::uint32_t hierarchy = 0;  // HierarchyOrder::of the object
  auto operator<=>(const DrawRank&) const = default;
};

class Sortable {
 public:
  virtual ~Sortable() = default;
  virtual SortKey sortKey() const = 0;
};

SortKey sortKeyOf(const GameObject& object);

class HierarchyOrder;
// The rank of an object as drawn: its sort key and its place in `order`.
DrawRank drawRankOf(const GameObject& object, const HierarchyOrder& order);

}  // namespace engine
