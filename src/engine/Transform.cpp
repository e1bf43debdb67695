// Transform hierarchy and world/local conversions.
#include "engine/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

// Keeps each transform's local values as the source of truth and works out world values only when
// asked. Setters write local values and call moved(), which spreads staleness downwards; world
// readers call refresh(), which pulls fresh values from the parents. World setters convert to
// local values through the parent and then use the local setters. Changes to the tree also tell
// the scene, which holds the root objects and the hierarchy order.
SALON_COMPONENT(Transform);

// The flag and version are set before the watcher is told, so a watcher that reads the world
// transform gets the new one. Repeated moves without a read in between raise the version once.
void Transform::moved() {
  if (stale_) return;  // and so is everything below
  stale_ = true;
  ++version_;
  if (watcher_) watcher_->worldMoved(*this);
  for (Transform* c : children_) c->moved();
}

void Transform::refresh() const {
  const Affine2 local =
      Affine2::trs(localPosition_.xy(), localEuler_.z, {localScale_.x, localScale_.y});
  if (const Transform* p = parent_) {
    // The parent is refreshed first, so a fresh transform never sits below a stale one; the early
    // return in moved() relies on that.
    if (p->stale_) p->refresh();
    world_ = p->world_ * local;
    // Only the parent's z and z scale count here: parent z 10, parent scale 2 and local z 3 give
    // 16.
    worldZ_ = p->worldZ_ + localPosition_.z * p->worldScale_.z;
    worldScale_ = {localScale_.x * p->worldScale_.x, localScale_.y * p->worldScale_.y,
                   localScale_.z * p->worldScale_.z};
    worldEuler_ = localEuler_ + p->worldEuler_;
  } else {
    world_ = local;
    worldZ_ = localPosition_.z;
    worldScale_ = localScale_;
    worldEuler_ = localEuler_;
  }
  stale_ = false;
}

Vec3 Transform::position() const {
  const Affine2& m = localToWorld();
  return {m.tx, m.ty, worldZ_};
}

void Transform::setPosition(Vec3 world) {
  if (!parent_) {
    setLocalPosition(world);
    return;
  }
  Vec2 p = parent_->worldToLocal().apply(world.xy());
  float parentZ = parent_->position().z;
  Vec3 ps = parent_->lossyScale();
  // Undoes the z step of refresh(): (16 - 10) / 2 gives 3. A parent flattened to z scale 0 has no
  // inverse, so local z becomes 0.
  float z = ps.z != 0 ? (world.z - parentZ) / ps.z : 0;
  setLocalPosition({p.x, p.y, z});
}

Vec3 Transform::eulerAngles() const {
  if (stale_) refresh();
  return worldEuler_;
}

void Transform::setEulerAngles(Vec3 world) {
  Vec3 parentAngles = parent_ ? parent_->eulerAngles() : Vec3{};
  // World angles are plain sums per axis, so a subtraction is the exact counterpart of refresh().
  setLocalEulerAngles(world - parentAngles);
}

Vec3 Transform::lossyScale() const {
  if (stale_) refresh();
  return worldScale_;
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range("child index " + std::to_string(index) + " of " + gameObject().path() +
                            " (has " + std::to_string(childCount()) + ")");
  return children_[static_cast<std::size_t>(index)];
}

int Transform::siblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  const auto& roots = gameObject().runtime().roots();
  auto it = std::find(roots.begin(), roots.end(), &gameObject());
  return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;  // roots keep their load order
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  // The clamp follows the erase, so the list is one shorter: moving A of A, B, C to index 3 clamps
  // to 2 and gives B, C, A. setAsLastSibling() relies on this when it passes the full child count.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  gameObject().runtime().scene().hierarchyChanged();
}

void Transform::setAsLastSibling() {
  if (parent_) setSiblingIndex(parent_->childCount());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Checked before anything changes, so a throw leaves the hierarchy as it was. The walk starts at
  // the new parent and so also catches a transform parented to itself.
  for (Transform* t = parent; t; t = t->parent_)
    if (t == this)
      throw std::invalid_argument("cannot parent " + gameObject().path() + " under itself");
  // World values must be read before the link changes. Reading them also makes this transform
  // fresh, so that moved() below does not return early and the version goes up.
  Vec3 worldPos = position();
  Vec3 worldEuler = eulerAngles();
  Vec3 worldScale = lossyScale();
  Runtime& rt = gameObject().runtime();
  bool wasActive = gameObject().activeInHierarchy();
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
  } else {
    rt.scene().detachRoot(gameObject());
  }
  parent_ = parent;
  moved();
  rt.scene().hierarchyChanged();
  if (parent_)
    parent_->children_.push_back(this);
  else
    rt.scene().addRoot(gameObject());
  if (worldPositionStays) {
    setPosition(worldPos);
    setEulerAngles(worldEuler);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    // A zero parent scale cannot be divided out, so the world value is then stored as the local
    // one. Otherwise world scale 6 under a parent of 2 gives 3.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  rt.scene().onActiveChanged(gameObject(), wasActive);
}

// Each path step matches direct children only. Siblings may share a name: if the first "A" has no
// "B" below it, "A/B" goes on to the next "A".
Transform* Transform::find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name != head) continue;
    if (slash == std::string_view::npos) return c;
    if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::fields(Fields& f) {
  f("position", localPosition_);
  f("rotation", localEuler_);
  f("scale", localScale_);
  moved();  // a scene file or a copy may have set them
}

}  // namespace engine
