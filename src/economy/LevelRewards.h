// The two things every level does when a step or the whole level is done: coins fly from where
// it happened through the scene's coin handler, and the level-complete pop-up opens through the
// scene's pop-up handler. A level scene without either is broken scene data, said out loud.
#pragma once

namespace engine {
class Transform;
}

namespace level_rewards {

// Coins (and their stars) fly from `position` through the first coin handler of the scene.
void giveCoinAt(engine::Transform& position);
// The scene's pop-up handler opens the level-complete pop-up.
void openLevelComplete();

}  // namespace level_rewards
