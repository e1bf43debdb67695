// The button of the 2D sprite toolkit: on a world sprite with a collider, a press that is
// released over the button sends a named-method message to the target object. The
// component's enabled flag is the button's: a disabled button ignores the pointer.
//   {"type": "SpriteButton", "targetObject": "@LevelComplete", "messageName": "OnClickNextBtn"}
// A button of a row of choices passes its own number with the message ("messageArg": 2).
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace engine {

class SpriteButton : public Behaviour {
 public:
  Ref<GameObject> targetObject;
  std::string messageName;  // sent on release over the button
  Arg messageArg;           // sent with it; none by default

  void fields(Fields& f) override;

  bool pressed() const { return pressed_; }

 protected:
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
