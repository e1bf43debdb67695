// An item that glides into its place in a second, then shows a pointing hand.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

class Move_Item : public engine::Behaviour {
 public:
  engine::Vec2 item_pos;                 // target local position
  engine::Ref<engine::GameObject> hand;  // shown once the item is in place

  void fields(engine::Fields& f) override {
    f("item_pos", item_pos);
    f("hand", hand);
  }
  void methods(engine::Methods& m) override { m("Move_Hand", &Move_Item::Move_Hand); }

  void Move_Hand();

 protected:
  void Start() override;
};
