// Scene-set tweens for the colour level.
#include "activities/colour/ColourSteps.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/TweenAnimation.h"

namespace colour_steps {

// An object with no such tweens is left as it is, without an error.
void playOwnTweens(engine::GameObject& target) {
  for (engine::TweenAnimation* t : target.getComponents<engine::TweenAnimation>()) t->Play();
}

}  // namespace colour_steps
