// One-finger dragging of a tool, with snap-back to its grab position.
#include "interaction/Drag.h"

#include "core/GameManager.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"

SALON_COMPONENT(Drag);

namespace {
// The world point under the pointer, at depth 0: with the orthographic camera, adding the
// grab offset then keeps the tool's own z.
engine::Vec3 pointerWorld() {
  engine::Vec2 w = engine::Screen::screenToWorld(engine::Input::mousePosition());
  return {w.x, w.y, 0};
}
}  // namespace

int Drag::Callback::add(std::function<void()> listener) {
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Drag::Callback::remove(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Drag::Callback::raise() const {
  // A listener may add or remove listeners (or destroy the tool): call a snapshot.
  auto snapshot = listeners_;
  for (const auto& [id, listener] : snapshot) listener();
}

void Drag::OnMouseDown() {
  engine::Vec3 p = transform().position();
  offset = p - pointerWorld();
  GameManager::Instance().is_old_position = p;
  ActionDownEvent.raise();
}

void Drag::OnMouseDrag() {
  transform().setPosition(pointerWorld() + offset);
  ActionMoveEvent.raise();
}

void Drag::OnMouseUp() {
  transform().setPosition(GameManager::Instance().is_old_position);
  ActionUpEvent.raise();
}
