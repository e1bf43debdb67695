// Swiping copies out of item lists and dropping them into a slot.
#include "interaction/Drag_Item.h"

#include <vector>

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "platform/Log.h"

SALON_COMPONENT(Drag_Item);

namespace {
engine::Vec2 pointerScreenUp() {
  engine::Vec2 p = engine::Input::mousePosition();
  return {p.x, static_cast<float>(engine::Screen::height()) - p.y};
}

// Length 1, or zero for a movement too small to have a direction (no NaN reaches the tests).
engine::Vec2 normalized(engine::Vec2 v) {
  float length = v.length();
  return length > 1e-5f ? v / length : engine::Vec2{};
}

constexpr float kMissForce = 10;
constexpr float kMissScale = 0.3f;
constexpr float kMissSpinDegrees = 360.f * 360.f;
constexpr float kMissSpinSeconds = 0.5f;
constexpr float kMissLifetime = 1.0f;
}  // namespace

void Drag_Item::fields(engine::Fields& f) {
  f("srct", srct);
  f("preFabInst", preFabInst);
  f("move", move);
  f("up", up);
  f("down", down);
  f("left", left);
  f("right", right);
  f("pos", pos);
  f("scl", scl);
  f("obj", obj);
  f("xG", xG);
  f("xL", xL);
  f("yG", yG);
  f("yL", yL);
  f("particl", particl);
  f("i_layer", i_layer);
}

void Drag_Item::Start() {
  inst = true;
  move.reset();
}

void Drag_Item::OnPointerDown(const engine::PointerEvent&) {
  firstPressPos = pointerScreenUp();
  objGen = true;
  objDrag = false;
  inst = false;
}

void Drag_Item::OnPointerUp(const engine::PointerEvent&) {
  setListEnabled(true);
}

void Drag_Item::Update() {
  if (engine::Input::getMouseButton()) {
    Swipe();
    Dragging();
  }
  if (engine::Input::getMouseButtonUp()) {
    Drop();
    setListEnabled(true);
    move.reset();
    objGen = false;
  }
}

void Drag_Item::Swipe() {
  if (!objGen || objDrag) return;
  secondPressPos = pointerScreenUp();
  currentSwip = secondPressPos - firstPressPos;
  if (inst) return;
  // Integer quarters of the screen, as the lists were tuned with them.
  const int quarterH = engine::Screen::height() / 4;
  const int quarterW = engine::Screen::width() / 4;
  const engine::Vec2 raw = currentSwip;
  currentSwip = normalized(currentSwip);
  const engine::Vec2 d = currentSwip;
  if (down) {
    if (raw.y < -quarterH && d.y < 0 && d.x > -0.5f && d.x < 0.5f) makeCopy("down swipe", true);
  } else if (up) {
    if (raw.y < quarterH && d.y > 0 && d.x > -0.5f && d.x < 0.5f) makeCopy("up swipe", true);
  } else if (left) {
    if (raw.y < quarterW && d.x < 0 && d.y > -0.5f && d.y < 0.5f) {
      objDrag = true;
      makeCopy("left swipe", true);
    }
  } else if (right) {
    if (raw.y > -quarterW && d.x > 0 && d.y > -1.f && d.y < 1.f) makeCopy("right swipe", false);
  }
}

void Drag_Item::makeCopy(const char* log, bool scaled) {
  platform::log::info("{}", log);
  objGen = false;
  inst = true;
  engine::GameObject* copy = engine::instantiate(preFabInst);
  copy->transform().setEulerAngles({0, 0, 0});
  if (scaled) copy->transform().setLocalScale(scl);
  move = copy;
}

void Drag_Item::Dragging() {
  engine::GameObject* copy = move.get();
  if (!copy) return;
  engine::Vec2 w = engine::Screen::screenToWorld(engine::Input::mousePosition());
  copy->transform().setPosition({w.x, w.y, 0});
  setListEnabled(false);
}

void Drag_Item::Drop() {
  engine::GameObject* copy = move.get();
  if (!inst || !copy) return;
  engine::Vec3 p = copy->transform().position();
  bool inside = xG < p.x && p.x < xL && yG < p.y && p.y < yL;
  // A list set up without a slot makes every drop a miss rather than leave the copy hanging.
  engine::GameObject* slot = obj.get();
  if (copy->tag == "neclas" && inside && slot) {
    inst = false;
    // The slot holds one item: the newest replaces what was there.
    std::vector<engine::Transform*> old = slot->transform().children();
    for (engine::Transform* child : old) engine::destroy(&child->gameObject());
    copy->transform().setParent(&slot->transform());
    if (engine::ParticleSystem* effect = particl.get()) effect->play();
    copy->transform().setLocalPosition(pos);
    if (auto* sprite = copy->getComponent<engine::SpriteRenderer>()) sprite->sortingOrder = i_layer;
    move.reset();
    return;
  }
  fallAway(*copy);
}

void Drag_Item::fallAway(engine::GameObject& copy) {
  // A body made here falls from its first step: its fields are set before it joins the world.
  auto falling = [](engine::Rigidbody& b) {
    b.isKinematic = false;
    b.useGravity = true;
  };
  auto* body = copy.getComponent<engine::Rigidbody>();
  if (body)
    falling(*body);
  else
    body = &copy.addComponent<engine::Rigidbody>(falling);
  // The list item's forward axis is the view direction: the push sends the copy towards the
  // player before gravity takes it.
  body->addForce(engine::Vec3{0, 0, 1} * -kMissForce);
  copy.transform().setLocalScale({kMissScale, kMissScale, 0});
  float z = copy.transform().eulerAngles().z;
  engine::Tween::rotateZ(copy, z + kMissSpinDegrees, kMissSpinSeconds).ease(engine::Ease::Linear);
  engine::destroy(&copy, kMissLifetime);
}

void Drag_Item::setListEnabled(bool enabled) {
  if (engine::ScrollView* list = srct.get()) list->setEnabled(enabled);
}
