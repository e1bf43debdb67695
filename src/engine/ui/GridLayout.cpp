// Grid placement of children.
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/ui/UiRect.h"

namespace engine {

SALON_COMPONENT(GridLayout);

void GridLayout::fields(Fields& f) {
  f("cellSize", cellSize);
  f("spacing", spacing);
  f("padding", padding);
  f("columns", columns);
  f("fitContent", fitContent);
  if (!f.checking()) return;
  // Past these the cell positions leave the range of the renderer's numbers.
  const std::string most = std::to_string(int(kMaxExtent));
  auto within = [](Vec2 v, float low) {
    return v.x >= low && v.x <= kMaxExtent && v.y >= low && v.y <= kMaxExtent;
  };
  if (!within(cellSize, 0)) f.error("cellSize", "each side must be from 0 to " + most);
  if (!within(spacing, -kMaxExtent)) f.error("spacing", "must be from -" + most + " to " + most);
  if (!within(padding, -kMaxExtent)) f.error("padding", "must be from -" + most + " to " + most);
  if (columns < 0 || columns > kMaxColumns)
    f.error("columns", "must be from 0 (as many as fit) to " + std::to_string(kMaxColumns));
}

void GridLayout::arrange(UiRect& own) {
  auto held = [](Vec2 v, float low) {
    return Vec2{std::clamp(v.x, low, kMaxExtent), std::clamp(v.y, low, kMaxExtent)};
  };
  const Vec2 cell = held(cellSize, 0), gap = held(spacing, -kMaxExtent),
             pad = held(padding, -kMaxExtent);
  const int wanted = std::clamp(columns, 0, kMaxColumns);
  int count = 0;
  for (Transform* child : transform().children())
    if (child->gameObject().activeSelf() && child->gameObject().getComponent<UiRect>()) ++count;
  int cols = wanted;
  if (cols <= 0) {
    // Scene data may give any width and cell size: the quotient is clamped before it becomes
    // an int, and a grid never has more columns than children.
    float width = own.rectSize().x - 2 * pad.x + gap.x;
    float fit = std::floor(width / std::max(1.f, cell.x + gap.x));
    cols = std::isfinite(fit) ? int(std::clamp(fit, 1.f, float(std::max(count, 1)))) : 1;
  }
  int rows = count / cols + (count % cols != 0 ? 1 : 0);
  if (fitContent) {
    int usedCols = std::min(cols, std::max(count, 1));
    Vec2 content{2 * pad.x + float(usedCols) * cell.x + float(usedCols - 1) * gap.x,
                 2 * pad.y + float(rows) * cell.y + float(std::max(rows - 1, 0)) * gap.y};
    if (own.anchorMin.x == own.anchorMax.x && wanted > 0) own.sizeDelta.x = content.x;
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
    r->sizeDelta = cell;
    float left = pad.x + float(col) * (cell.x + gap.x);
    float top = pad.y + float(row) * (cell.y + gap.y);
    r->setAnchoredPosition({left + r->pivot.x * cell.x, -(top + (1 - r->pivot.y) * cell.y)});
  }
}

}  // namespace engine
