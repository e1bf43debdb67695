// The mask spots spread over the character's face, shared by every facial tool: a spot's
// sprite mask shows the treatment layers (cleanser, face pack) there, and its 2D box lets a
// tool count it once. Also the coin award that every facial step gives at its last spot.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace face_spots {

inline constexpr const char* kTag = "mask";
// Every facial step finishes at this many counted spots.
inline constexpr int kSpotsPerStep = 40;

bool isSpot(const engine::GameObject& object);
// One spot: its mask (the layers show there) and its box (it can be counted).
void setMask(engine::GameObject& spot, bool shown);
void setArmed(engine::GameObject& spot, bool armed);
// Every spot of the scene at once.
void setEveryMask(bool shown);
void armEvery(bool armed);
// Coins fly from `position` through the first coin handler of the scene.
void giveCoinAt(engine::Transform& position);

}  // namespace face_spots
