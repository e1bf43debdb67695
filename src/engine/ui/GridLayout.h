// Lays out the active children of its item in a grid of equal cells, row by row from the
// upper-left corner: each child's anchors and pivot move to the upper-left corner of its cell
// and it takes the cell's size. With fitContent the item's own size follows the grid (along
// each axis where its anchors meet), as a scroll view's content needs.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class UiRect;

class GridLayout : public Component {
 public:
  // What a grid can lay out: cells and gaps no wider than this many canvas pixels (many
  // screens' worth), and at most this many columns. The game holds other values to these
  // when it arranges the grid (past them positions overflow); check-scenes reports them.
  static constexpr float kMaxExtent = 16384;
  static constexpr int kMaxColumns = 1024;

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Vec2 padding;     // left/right and top/bottom, canvas pixels
  int columns = 0;  // 0: as many as fit the width
  bool fitContent = true;

  void fields(Fields& f) override;
  // Places the children now (the UI system does it before every layout).
  void arrange(UiRect& own);
};

}  // namespace engine
