// The root of a UI tree: its sub-tree is laid out in the 1920x1080 reference canvas, scaled to
// the window's letterboxed view, and drawn over the world. Canvases draw in ascending sorting
// order, ties in hierarchy order; a canvas inside another canvas is a tree of its own.
#pragma once

#include <cstddef>

#include "engine/Component.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  void fields(Fields& f) override { f("sortingOrder", sortingOrder); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  std::size_t slot_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
