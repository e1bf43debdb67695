// Bite marks left where the food is tapped.
#include "interaction/FinalScene.h"

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "platform/Log.h"

namespace {
// Missing scene objects end the tap's handler as a logged failure, never as a null access.
engine::GameObject& required(const char* name) {
  engine::GameObject* o = engine::find(name);
  if (!o) throw std::runtime_error(std::string("no active object named ") + name);
  return *o;
}
}  // namespace

void FinalScene::AddMask(float x, float y) {
  platform::log::info("Rect Start");
  if (-1.91f < y && y < 0 && -2.4f < x && x < 2.4f) {
    engine::GameObject& sound = required("eatingsound");
    auto* source = sound.getComponent<engine::AudioSource>();
    if (!source) throw std::runtime_error("eatingsound has no audio source");
    source->play();
    engine::GameObject* mark = engine::instantiate(required("DepthMask"));
    mark->transform().setPosition({x, y, 0});
    mark->transform().setEulerAngles({0, 0, 0});
    platform::log::info("In To The Rect Start");
  }
  platform::log::info("Rect End");
}
