// Mask spots, the one device of the hair, colour and facial levels: scene objects tagged
// "mask", each with a sprite mask (when on, the level's new look or treatment layer shows
// there) and a 2D box (when on, a tool's tip can count the spot). A tool counts a spot by
// showing it and disarming it, so that it counts once; a step's end shows or hides them all.
#pragma once

namespace engine {
class GameObject;
}

namespace mask_spots {

inline constexpr const char* kTag = "mask";

bool isSpot(const engine::GameObject& object);

// One spot's mask (the new look shows there) and box (a tip can count it). A spot without
// its mask or its box is broken scene data: both throw, naming the spot.
void setShown(engine::GameObject& spot, bool shown);
void setArmed(engine::GameObject& spot, bool armed);

// Every spot of the scene at once.
void showEvery(bool shown);
void armEvery(bool armed);

}  // namespace mask_spots
