// Canvas layout, the UI draw list and hit testing.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Turns the registered canvases into one flat list of nodes, then answers drawing and pointer
// questions from that list. layout() sorts the canvases and walks each tree depth first. For every
// object, layoutNode() derives frame, tint and clip from the parent's node and writes the result
// back into its UiRect. hit() and isOver() run a fresh layout() first, while boundsIn() and
// drawsParticles() read what the last one left. place() runs the same per-object step down a
// single chain without touching the list.
SALON_SYSTEM(UiSystem);

namespace {

constexpr Color kDimmed{0.78f, 0.78f, 0.78f, 0.5f};

Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The canvas-space box that a node's rectangle covers.
Rect boxOf(const Affine2& m, Vec2 min, Vec2 size) {
  // All four corners are transformed because a turned rectangle can have its extremes at any of
  // them.
  Vec2 p[4] = {m.apply(min), m.apply({min.x + size.x, min.y}), m.apply(min + size),
               m.apply({min.x, min.y + size.y})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Boxes that don't meet give a zero size, not a negative one: x spans 0..10 and 20..30 give x0 =
// 20, x1 = 10, width 0.
Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

UiSystem::UiSystem(Runtime& rt) : System(rt) {
  setUiHitTester(this);
}

UiSystem::~UiSystem() {
  // Another tester may have been installed since, and that one must stay.
  if (uiHitTester() == this) setUiHitTester(nullptr);
}

void UiSystem::add(Canvas& c) {
  // A slot of -1 means not registered, so adding a canvas twice has no effect.
  if (c.slot_ != static_cast<std::size_t>(-1)) return;
  c.slot_ = canvases_.size();
  canvases_.push_back(&c);
}

void UiSystem::remove(Canvas& c) {
  if (c.slot_ >= canvases_.size() || canvases_[c.slot_] != &c) return;
  // The last canvas fills the gap, so removal needs no search but changes the order of canvases_.
  // The removed canvas's slot is reset last, because it may itself be the one that was moved.
  canvases_[c.slot_] = canvases_.back();
  canvases_[c.slot_]->slot_ = c.slot_;
  canvases_.pop_back();
  c.slot_ = static_cast<std::size_t>(-1);
}

Affine2 UiSystem::canvasToScreen() {
  Screen::View v = Screen::view();
  // The negative y scale flips the axis: canvas (0, 0) lands on the view's lower-left (v.x, v.y +
  // v.h), and (1920, 1080) on its upper-right (v.x + v.w, v.y).
  return {v.w / Screen::kCanvasWidth, 0, 0, -v.h / Screen::kCanvasHeight, v.x, v.y + v.h};
}

const std::vector<UiSystem::Node>& UiSystem::layout() {
  nodes_.clear();
  particles_.clear();
  // Sorting works on a copy, since each canvas's slot_ indexes canvases_.
  ordered_.assign(canvases_.begin(), canvases_.end());
  bool ties = false;
  // The hierarchy order is rebuilt only if two canvases share a sorting order; otherwise the
  // numbers alone decide.
  for (std::size_t i = 0; i < ordered_.size() && !ties; ++i)
    for (std::size_t j = i + 1; j < ordered_.size(); ++j)
      if (ordered_[i]->sortingOrder == ordered_[j]->sortingOrder) {
        ties = true;
        break;
      }
  if (ties) {
    order_.rebuild(runtime());
    std::sort(ordered_.begin(), ordered_.end(), [this](const Canvas* a, const Canvas* b) {
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
      return order_.of(a->gameObject()) < order_.of(b->gameObject());
    });
  } else {
    std::sort(ordered_.begin(), ordered_.end(),
              [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  }
  for (std::size_t i = 0; i < ordered_.size(); ++i) {
    canvasIndex_ = int(i);
    Node root;
    root.rectSize = {Screen::kCanvasWidth, Screen::kCanvasHeight};
    layoutTree(ordered_[i]->transform(), root, true);
  }
  // drawsParticles() does a binary search, which needs this order.
  std::sort(particles_.begin(), particles_.end());
  return nodes_;
}

bool UiSystem::place(const GameObject& object, Node& out) {
  // The chain from the canvas that holds the object (the nearest one up; a canvas inside
  // another is laid out on its own) down to the object: each node needs only its parent's.
  std::vector<Transform*> chain;
  const Canvas* canvas = nullptr;
  // The canvas's own transform is pushed before the loop stops, so the chain, read backwards,
  // begins with the root.
  for (Transform* t = &const_cast<GameObject&>(object).transform(); t && !canvas; t = t->parent()) {
    chain.push_back(t);
    canvas = t->gameObject().getComponent<Canvas>();
  }
  if (!canvas || std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    return false;
  Node parent;
  parent.rectSize = {Screen::kCanvasWidth, Screen::kCanvasHeight};
  Node n, childParent;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!layoutNode(**it, parent, it == chain.rbegin(), n, childParent)) return false;
    parent = childParent;
  }
  out = n;
  return true;
}

bool UiSystem::drawsParticles(const ParticleSystem& ps) const {
  return std::binary_search(particles_.begin(), particles_.end(), &ps);
}

void UiSystem::layoutTree(Transform& t, const Node& parent, bool isCanvasRoot) {
  Node n, childParent;
  if (!layoutNode(t, parent, isCanvasRoot, n, childParent)) return;
  nodes_.push_back(n);
  if (n.particles) particles_.push_back(n.particles);
  // Children follow their parent in the list, and an object that isn't laid out drops its whole
  // sub-tree.
  for (Transform* child : t.children()) layoutTree(*child, childParent, false);
}

bool UiSystem::layoutNode(Transform& t, const Node& parent, bool isCanvasRoot, Node& n,
                          Node& childParent) {
  GameObject& o = t.gameObject();
  if (!o.activeInHierarchy()) return false;
  // place() reuses one node for the whole chain, so what the previous object left must go.
  n = Node{};
  n.object = &o;
  n.canvas = canvasIndex_;
  n.tint = parent.tint;
  n.clipped = parent.clipped;
  n.clip = parent.clip;
  Button* button = nullptr;
  GridLayout* grid = nullptr;
  ScrollView* scroll = nullptr;
  for (const auto& c : o.components()) {
    Component* comp = c.get();
    if (auto* r = dynamic_cast<UiRect*>(comp)) {
      n.rect = r;
    } else if (auto* g = dynamic_cast<Graphic*>(comp)) {
      if (!g->enabled()) continue;
      if (auto* img = dynamic_cast<Image*>(g)) {
        // The first enabled image or text of an object wins.
        if (!n.image) n.image = img;
      } else if (auto* txt = dynamic_cast<Text*>(g)) {
        if (!n.text) n.text = txt;
      }
    } else if (auto* b = dynamic_cast<Button*>(comp)) {
      button = b;
    } else if (auto* gl = dynamic_cast<GridLayout*>(comp)) {
      if (gl->enabled()) grid = gl;
    } else if (auto* sv = dynamic_cast<ScrollView*>(comp)) {
      scroll = sv;
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
      if (ps->enabled() && !n.particles) n.particles = ps;
    } else if (!isCanvasRoot && dynamic_cast<Canvas*>(comp)) {
      return false;  // a canvas of its own, laid out and drawn in its own turn
    }
  }

  auto place = [&]() -> Affine2 {
    Vec3 lp = t.localPosition(), ls = t.localScale();
    float rot = t.localEulerAngles().z;
    // A canvas root fills the reference rectangle; its own transform and anchors are ignored.
    if (isCanvasRoot) {
      n.rectMin = parent.rectMin;
      n.rectSize = parent.rectSize;
      return {};
    }
    if (!n.rect) {
      n.rectMin = parent.rectMin;
      n.rectSize = parent.rectSize;
      return Affine2::trs({lp.x, lp.y}, rot, {ls.x, ls.y});
    }
    const UiRect& r = *n.rect;
    Vec2 pmin = parent.rectMin, psize = parent.rectSize;
    // With a parent rect from (-100, -50) sized 200x100, anchors (0, 0) to (1, 1), sizeDelta (-20,
    // -10) and a centred pivot, the size is 180x90, the reference point (0, 0) and rectMin (-90,
    // -45).
    Vec2 aMin{pmin.x + r.anchorMin.x * psize.x, pmin.y + r.anchorMin.y * psize.y};
    Vec2 aMax{pmin.x + r.anchorMax.x * psize.x, pmin.y + r.anchorMax.y * psize.y};
    Vec2 size = (aMax - aMin) + r.sizeDelta;
    Vec2 ref{aMin.x + (aMax.x - aMin.x) * r.pivot.x, aMin.y + (aMax.y - aMin.y) * r.pivot.y};
    n.rectSize = size;
    n.rectMin = {-r.pivot.x * size.x, -r.pivot.y * size.y};
    return Affine2::trs(ref + Vec2{lp.x, lp.y}, rot, {ls.x, ls.y});
  };
  Affine2 local = place();
  if (grid && n.rect) {
    // The grid may resize its own item to fit; lay the item out again with its new size.
    n.rect->rectSize_ = n.rectSize;
    // This must come before the children are laid out, as it moves them.
    grid->arrange(*n.rect);
    local = place();
  }
  n.hitMatrix = parent.hitMatrix * local;
  n.matrix = parent.matrix * local;
  if (button) {
    float s = button->feedbackScale();
    // Scaling on the right shrinks the item about its pivot, the origin of its frame. hitMatrix
    // stays unscaled, so a pointer near the edge still counts as over the button once it shrinks.
    if (s != 1) n.matrix = n.matrix * Affine2::trs({}, 0, {s, s});
    if (button->dimmed()) n.tint = multiply(n.tint, kDimmed);
  }
  if (n.rect) {
    n.rect->matrix_ = n.hitMatrix;
    n.rect->rectMin_ = n.rectMin;
    n.rect->rectSize_ = n.rectSize;
    n.rect->anchoredPosition_ = n.rect->anchoredPosition();
  }
  childParent = n;
  if (scroll) {
    // The clip applies to the children, not to the scroll view's own graphics. It is an upright
    // box, so a turned view clips to its bounds; nested views clip to their overlap.
    Rect own = boxOf(n.hitMatrix, n.rectMin, n.rectSize);
    childParent.clip = n.clipped ? intersect(n.clip, own) : own;
    childParent.clipped = true;
  }
  return true;
}

bool UiSystem::hits(const Node& n, Vec2 cp, bool useHitMatrix) const {
  if (n.clipped && !n.clip.contains(cp)) return false;
  const Affine2& m = useHitMatrix ? n.hitMatrix : n.matrix;
  // An item scaled away to nothing (a pop-up scaled to 0) covers no point; its matrix has no
  // inverse, and the identity that stands in would let it take taps over its whole rect.
  if (std::abs(m.a * m.d - m.b * m.c) < 1e-9f) return false;
  Vec2 local = m.inverse().apply(cp);
  return local.x >= n.rectMin.x && local.x <= n.rectMin.x + n.rectSize.x &&
         local.y >= n.rectMin.y && local.y <= n.rectMin.y + n.rectSize.y;
}

GameObject* UiSystem::hit(Vec2 screenPixel) {
  layout();
  Vec2 cp = Screen::screenToCanvas(screenPixel);
  // The list is in drawing order, so going backwards finds the top-most target first. The drawn
  // matrix is used here, press feedback included.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const Node& n = *it;
    bool target = (n.image && n.image->raycastTarget) || (n.text && n.text->raycastTarget);
    if (target && hits(n, cp, false)) return n.object;
  }
  return nullptr;
}

bool UiSystem::isOver(const GameObject& object, Vec2 screenPixel) {
  layout();
  Vec2 cp = Screen::screenToCanvas(screenPixel);
  for (const Node& n : nodes_)
    if (n.object == &object) return hits(n, cp, true);
  return false;
}

// Relies on an earlier layout(), both for the nodes and for the frame's matrix.
bool UiSystem::boundsIn(const UiRect& frame, const Transform& root, Rect& out) {
  Affine2 toFrame = frame.canvasMatrix().inverse();
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const Node& n : nodes_) {
    const Transform& t = n.object->transform();
    if (&t != &root && !t.isChildOf(root)) continue;
    // A descendant without a UiRect only borrows its parent's rectangle, so it is not counted; the
    // root always is.
    if (!n.rect && &t != &root) continue;
    Rect b = boxOf(toFrame * n.hitMatrix, n.rectMin, n.rectSize);
    if (!any) {
      x0 = b.x, y0 = b.y, x1 = b.x + b.w, y1 = b.y + b.h;
      any = true;
    } else {
      x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
      x1 = std::max(x1, b.x + b.w), y1 = std::max(y1, b.y + b.h);
    }
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return any;
}

}  // namespace engine
