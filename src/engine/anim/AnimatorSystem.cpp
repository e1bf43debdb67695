// The animator update loop.
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"

namespace engine {

// Keeps a flat list of raw pointers in which each animator stores its own slot number, so leaving
// needs no search. The late-update walk goes by index up to a count taken beforehand, since an
// update can append to the list. The destructor clears the back pointers of animators still
// listed.
SALON_SYSTEM(AnimatorSystem);

AnimatorSystem::~AnimatorSystem() {
  for (Animator* a : animators_)
    if (a) a->system_ = nullptr;
}

void AnimatorSystem::onPhase(Phase phase) {
  if (phase != Phase::LateUpdate) return;
  const float dt = runtime().deltaTime();
  walking_ = true;
  // Animators that join during the walk start next frame.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (!a) continue;
    runtime().guarded(*a, "update", [&] { a->update(dt); });
  }
  walking_ = false;
  if (holes_) compact();
}

void AnimatorSystem::join(Animator& a) {
  if (a.system_) return;
  a.system_ = this;
  a.systemIndex_ = animators_.size();
  animators_.push_back(&a);
}

void AnimatorSystem::leave(Animator& a) {
  if (a.system_ != this) return;
  a.system_ = nullptr;
  const std::size_t i = a.systemIndex_;
  if (walking_) {
    // The slot is nulled, not removed, so the other animators keep their slots under the running
    // walk.
    animators_.at(i) = nullptr;
    holes_ = true;
    return;
  }
  // The last animator fills the gap: with three listed, leaving slot 0 moves slot 2 there, so
  // order can change.
  animators_.at(i) = animators_.back();
  if (animators_[i]) animators_[i]->systemIndex_ = i;
  animators_.pop_back();
}

void AnimatorSystem::compact() {
  std::erase(animators_, nullptr);
  for (std::size_t i = 0; i < animators_.size(); ++i) animators_[i]->systemIndex_ = i;
  holes_ = false;
}

std::size_t AnimatorSystem::animatorCount() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(),
                                                [](const Animator* a) { return a != nullptr; }));
}

}  // namespace engine
