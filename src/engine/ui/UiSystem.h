// The UI system: lays out every canvas's tree (anchored rects in 1920x1080 canvas pixels,
// scaled to the letterboxed view), keeps the draw list of UI items in drawing order (canvas
// sorting order, then hierarchy order: parents under children, later siblings on top) and
// answers pointer hit tests for input: the top-most active raycast target under a pixel.
//
// Layout is recomputed on demand (hit tests, drawing, scroll views), so it always reflects the
// scene as it is at that moment; grid layouts place their children as part of it. Scroll
// views clip their content: content outside the view is neither drawn nor hit.
//
// A particle system whose object is laid out in a canvas is that canvas's: it is drawn with
// the canvas at its object's place in the draw list (over the items before it, under those
// after it; its sorting layer and order do not apply there), through the object's frame,
// tinted and clipped like the graphics around it, and not in the world. As in engines of this
// kind, an object has one particle system.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/HierarchyOrder.h"
#include "engine/Math.h"
#include "engine/System.h"
#include "engine/UiHit.h"

namespace engine {

class Canvas;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
class UiRect;

class UiSystem final : public System, public UiHitTester {
 public:
  // One laid-out UI object, in drawing order.
  struct Node {
    GameObject* object = nullptr;
    UiRect* rect = nullptr;  // null for an object without a UiRect
    Image* image = nullptr;  // enabled graphics of the object, if any
    Text* text = nullptr;
    ParticleSystem* particles = nullptr;  // an enabled particle system of the object
    Affine2 matrix;     // the object's frame (origin at its pivot) to canvas pixels, as drawn
    Affine2 hitMatrix;  // the same without press feedback, for "is the pointer still over it"
    Vec2 rectMin, rectSize;
    Color tint;  // multiplies the graphics (dimmed non-interactable buttons)
    bool clipped = false;
    Rect clip;  // canvas-space box that content is cut to (scroll views)
    int canvas = 0;
  };

  explicit UiSystem(Runtime& rt);
  ~UiSystem() override;

  // Lays out every canvas now and returns the draw list.
  const std::vector<Node>& layout();
  // `object` laid out as things stand now, into `out`; false when it is not laid out (inactive,
  // or in no enabled canvas). Only the chain from its canvas down to it is laid out, and the
  // draw list of the last layout() is left as it was: a flight that starts from a UI item
  // asks this twice, and laying out every canvas for each would cost more than the rest of
  // its frame.
  bool place(const GameObject& object, Node& out);
  const std::vector<Node>& nodes() const { return nodes_; }

  // UiHitTester: the top-most active raycast target under a window pixel.
  GameObject* hit(Vec2 screenPixel) override;
  // Whether a window pixel lies on `object`'s rectangle (unpressed), inside its clipping.
  bool isOver(const GameObject& object, Vec2 screenPixel);
  // The box, in `frame`'s own coordinates, that `root`'s rect and the rects of its laid-out
  // descendants cover; false when none of them was laid out.
  bool boundsIn(const UiRect& frame, const Transform& root, Rect& out);

  // Whether the last layout placed `ps` in a canvas (so the canvas draws it, not the world).
  bool drawsParticles(const ParticleSystem& ps) const;

  void add(Canvas& c);
  void remove(Canvas& c);
  std::size_t canvasCount() const { return canvases_.size(); }

  // Canvas pixels (y up, origin lower-left) to window pixels (y down), for the current view.
  static Affine2 canvasToScreen();

 private:
  void layoutTree(Transform& t, const Node& parent, bool isCanvasRoot);
  // Lays out one object under its parent's node into `n`, and the node its children are laid
  // out under into `childParent`; false when the object is not laid out (inactive, or a
  // canvas of its own).
  bool layoutNode(Transform& t, const Node& parent, bool isCanvasRoot, Node& n, Node& childParent);
  bool hits(const Node& n, Vec2 canvasPoint, bool useHitMatrix) const;

  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> ordered_;
  std::vector<Node> nodes_;
  std::vector<const ParticleSystem*> particles_;  // of the last layout, sorted by address
  HierarchyOrder order_;
  int canvasIndex_ = 0;
};

}  // namespace engine
