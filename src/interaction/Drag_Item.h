// A list item that a swipe pulls a copy out of: the copy follows the finger, lands in the
// slot on the character when dropped inside the slot's rectangle (replacing what was there),
// and otherwise falls away, spinning and shrinking, and is gone a second later.
#pragma once

#include "engine/Assets.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class ScrollView;
class ParticleSystem;
}  // namespace engine

class Drag_Item : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollView> srct;  // the list; held still while a copy is dragged
  engine::Prefab preFabInst;             // what a swipe makes a copy of
  engine::Ref<engine::GameObject> move;  // the copy being dragged, empty when none
  bool up = false, down = false, left = false, right = false;
  engine::Vec3 pos;                     // local position of a landed copy in the slot
  engine::Vec3 scl{1, 1, 1};            // local scale of a new copy
  engine::Ref<engine::GameObject> obj;  // the slot on the character
  // Drop rectangle, strict: xG < x < xL and yG < y < yL.
  float xG = 0, xL = 0, yG = 0, yL = 0;
  engine::Ref<engine::ParticleSystem> particl;  // played when a copy lands
  int i_layer = 0;                              // sorting order of a landed copy

  void fields(engine::Fields& f) override;

 protected:
  void Start() override;
  void Update() override;
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 private:
  void Swipe();
  void Dragging();
  void Drop();
  void makeCopy(const char* log, bool scaled);
  void fallAway(engine::GameObject& copy);
  void setListEnabled(bool enabled);

  // Pointer positions in screen pixels with y up, so that up swipes are positive.
  engine::Vec2 firstPressPos;
  engine::Vec2 secondPressPos;
  engine::Vec2 currentSwip;
  bool objDrag = false;
  bool inst = true;  // a copy was made for this press (or no press has come yet)
  bool objGen = false;
};
