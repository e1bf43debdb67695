// Sprite buttons: press, release over the button, message to the target.
#include "engine/sprite/SpriteButton.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/input/Input.h"
#include "platform/Log.h"

namespace engine {

SALON_COMPONENT(SpriteButton);

void SpriteButton::fields(Fields& f) {
  f("targetObject", targetObject);
  f("messageName", messageName);
  f("messageArg", messageArg);
}

void SpriteButton::OnMouseDown() {
  pressed_ = true;
}

void SpriteButton::OnMouseUp() {
  bool wasPressed = pressed_;
  pressed_ = false;
  // A finger that slides off the button before lifting changes its mind.
  if (!wasPressed || Input::current().worldObjectAt(Input::mousePosition()) != &gameObject())
    return;
  if (messageName.empty()) return;
  GameObject* target = targetObject.get();
  if (!target) {
    platform::log::error("SpriteButton on {} has no target for {}", gameObject().path(),
                         messageName);
    return;
  }
  target->sendMessage(messageName, messageArg);
}

void SpriteButton::OnDisable() {
  pressed_ = false;
}

}  // namespace engine
