// Whether the finger holds a tool right now. Tools that count a contact only while they are
// held ask it (a colour bottle over the bowl, a cucumber slice over its eye): a tool let go
// elsewhere springs back in one move that the physics sweeps, and what it crosses on the way
// back was never touched by the child.
#pragma once

namespace engine {
class GameObject;
}

namespace finger_hold {

bool holds(const engine::GameObject& tool);

}  // namespace finger_hold
