// Grid placement of children.
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Arranges children in equal cells, left to right and then downwards. It counts the children that
// take part, settles columns and rows, resizes the grid's own item if asked, and then places each
// child. Both walks must pick the same children, or the rows would not match the count.
SALON_COMPONENT(GridLayout);

void GridLayout::fields(Fields& f) {
  f("cellSize", cellSize);
  f("spacing", spacing);
  f("padding", padding);
  f("columns", columns);
  f("fitContent", fitContent);
}

void GridLayout::arrange(UiRect& own) {
  int count = 0;
  for (Transform* child : transform().children())
    if (child->gameObject().activeSelf() && child->gameObject().getComponent<UiRect>()) ++count;
  int cols = columns;
  if (cols <= 0) {
    // Scene data may give any width and cell size: the quotient is clamped before it becomes
    // an int, and a grid never has more columns than children.
    float width = own.rectSize().x - 2 * padding.x + spacing.x;
    // n cells have n - 1 gaps, so one gap was added to the width: 320 wide with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The lower bound of 1 avoids dividing by zero or less.
    float fit = std::floor(width / std::max(1.f, cellSize.x + spacing.x));
    cols = std::isfinite(fit) ? int(std::clamp(fit, 1.f, float(std::max(count, 1)))) : 1;
  }
  // Rounds up: 7 children in 3 columns need 3 rows.
  int rows = count / cols + (count % cols != 0 ? 1 : 0);
  if (fitContent) {
    int usedCols = std::min(cols, std::max(count, 1));
    Vec2 content{
        2 * padding.x + float(usedCols) * cellSize.x + float(usedCols - 1) * spacing.x,
        2 * padding.y + float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y};
    // The width follows the content only for a set column count; otherwise the columns come from
    // the width, and changing it would feed back into the next layout.
    if (own.anchorMin.x == own.anchorMax.x && columns > 0) own.sizeDelta.x = content.x;
    if (own.anchorMin.y == own.anchorMax.y) own.sizeDelta.y = content.y;
  }
  int i = 0;
  for (Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    UiRect* r = child->gameObject().getComponent<UiRect>();
    if (!r) continue;
    int col = i % cols, row = i / cols;
    ++i;
    r->anchorMin = r->anchorMax = {0, 1};
    r->sizeDelta = cellSize;
    float left = padding.x + float(col) * (cellSize.x + spacing.x);
    float top = padding.y + float(row) * (cellSize.y + spacing.y);
    // Anchored at the upper-left with y upwards, so rows go negative. With cells of 100, gaps of
    // 10, no padding and a centred pivot, child 4 of a 3-column grid (col 1, row 1) lands at (160,
    // -160).
    r->setAnchoredPosition(
        {left + r->pivot.x * cellSize.x, -(top + (1 - r->pivot.y) * cellSize.y)});
  }
}

}  // namespace engine
