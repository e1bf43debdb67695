// Scene-set tweens and the held test for the colour level.
#include "activities/colour/ColourSteps.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenAnimation.h"

namespace colour_steps {

void playOwnTweens(engine::GameObject& target) {
  for (engine::TweenAnimation* t : target.getComponents<engine::TweenAnimation>()) t->Play();
}

bool held(const engine::GameObject& object) {
  return engine::Input::current().pressedWorld() == &object;
}

}  // namespace colour_steps
