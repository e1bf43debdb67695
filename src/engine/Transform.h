// Position, rotation and scale in a hierarchy. Rotation is kept as Euler angles in degrees;
// the world transform composes the z rotation (the game is seen through an orthographic
// camera in the x-y plane), while x and y rotations are kept for tweens and drawing.
//
// The world transform is kept once worked out and worked out again only after this transform
// or one of its ancestors changed: a change marks the sub-tree below it stale (stopping at
// parts already stale, since below a stale transform everything is stale), and the next
// query refreshes the chain from the nearest fresh ancestor. Every time a fresh transform
// goes stale its world version goes up, so a reader that keeps the version it last saw
// (physics) knows without any arithmetic whether the object moved since. A transform may also
// have one watcher that hears of each such change as it happens, so that a system following a
// few objects among many (physics and its colliders) need not look at every one of them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform final : public Component {
 public:
  // Told each time the world version goes up (see the top of this file).
  class Watcher {
   public:
    virtual void worldMoved(Transform& moved) = 0;

   protected:
    ~Watcher() = default;
  };

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    moved();
  }
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    moved();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    moved();
  }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Vec3 eulerAngles() const;  // world: z summed up the hierarchy
  void setEulerAngles(Vec3 world);
  Vec3 lossyScale() const;

  // Local x-y to world x-y.
  const Affine2& localToWorld() const {
    if (stale_) refresh();
    return world_;
  }
  Affine2 worldToLocal() const { return localToWorld().inverse(); }
  // Goes up whenever the world transform may have changed (see the top of this file).
  std::uint64_t worldVersion() const { return version_; }
  void setWatcher(Watcher* watcher) { watcher_ = watcher; }
  Watcher* watcher() const { return watcher_; }

  Transform* parent() const { return parent_; }
  // Moves this transform under `parent` (null: to the scene root) as its last child.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;  // throws std::out_of_range on a bad index
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  // A descendant by name or by "A/B/C" path; null when there is none.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;
  Transform* root();

  void fields(Fields& f) override;

 private:
  friend class Scene;
  friend class SceneLibrary;
  friend class GameObject;
  // This transform and everything below it need working out again.
  void moved();
  void refresh() const;

  // What a move writes and reads (the local values, the stale flag, the version, the watcher
  // and the children it marks) comes first, close together: most frames move objects that
  // nothing reads the world transform of until drawing.
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  mutable bool stale_ = true;
  std::uint64_t version_ = 0;
  Watcher* watcher_ = nullptr;
  std::vector<Transform*> children_;
  Transform* parent_ = nullptr;

  // The world transform as last worked out: the x-y map, z, scale and Euler angles.
  mutable Affine2 world_;
  mutable float worldZ_ = 0;
  mutable Vec3 worldScale_{1, 1, 1};
  mutable Vec3 worldEuler_;
};

}  // namespace engine
