// Hiding the hint hand at the player's first move.
#include "levelkit/HintHand.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/render/SpriteMask.h"
#include "levelkit/FingerHold.h"

// Waits for the first sign of play, then deactivates its own object. Start gathers the masks of
// the tagged spots once, and Update polls them, or the finger's hold on the tool when no tag is
// set.
SALON_COMPONENT(HintHand);

void HintHand::fields(engine::Fields& f) {
  f("tool", tool);
  f("spotTag", spotTag);
}

void HintHand::Start() {
  if (spotTag.empty()) return;
  for (engine::GameObject* spot : engine::Runtime::current().findAllWithTag(spotTag)) {
    auto* mask = spot->getComponent<engine::SpriteMask>();
    if (!mask) throw std::runtime_error("spot " + spot->path() + " has no SpriteMask");
    spots_.push_back(mask);
  }
  if (spots_.empty()) throw std::runtime_error("no spot is tagged \"" + spotTag + "\"");
}

void HintHand::Update() {
  if (!spotTag.empty()) {
    // A mask destroyed since the start is passed over.
    for (const auto& spot : spots_)
      if (spot && spot->enabled()) {
        gameObject().setActive(false);
        return;
      }
    // With a tag set the tool is never looked at, so it may stay unassigned.
    return;
  }
  if (finger_hold::holds(required(tool, "tool"))) gameObject().setActive(false);
}
