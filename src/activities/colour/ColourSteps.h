// What the colour level's step controllers share: playing the tweens set up on an object, and
// whether a finger holds an object (a bottle reacts to the bowl only then, see BowlBottle.h).
#pragma once

namespace engine {
class GameObject;
}

namespace colour_steps {

// Plays every TweenAnimation on `target` (the scene sets them up with playOnStart false).
void playOwnTweens(engine::GameObject& target);
// Whether the finger is holding `object` right now.
bool held(const engine::GameObject& object);

}  // namespace colour_steps
