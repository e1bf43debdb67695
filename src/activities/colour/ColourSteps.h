// What the colour level's step controllers share: playing the tweens set up on an object.
#pragma once

namespace engine {
class GameObject;
}

namespace colour_steps {

// Plays every TweenAnimation on `target` (the scene sets them up with playOnStart false).
void playOwnTweens(engine::GameObject& target);

}  // namespace colour_steps
