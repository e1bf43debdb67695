// The working tip of a hair tool (scissors, straightener, curler): every mask spot it passes
// shows the tool's look over the hair there; once more spots than `_countCompare` are done the
// whole hair takes the look, coins fly from the last spot, the next button shows and the tool
// goes back to the tray to rest for 5 seconds.
#pragma once

#include <vector>

#include "engine/Assets.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

class Hair_Controller : public engine::Behaviour {
 public:
  // The hair as drawn everywhere, and the overlay drawn only inside spots whose mask is on.
  engine::Ref<engine::SpriteRenderer> _oldHair;
  engine::Ref<engine::SpriteRenderer> _new_Hair;
  // The look this tool produces.
  engine::SpriteAsset _hairSprite;
  // Spots touched in the current step; the step completes when it exceeds `_countCompare`.
  int _hairCount = 0;
  int _countCompare = 0;
  // The straightener's plates, turned only by the tip named "Point_straight".
  engine::Ref<engine::GameObject> staright1;
  engine::Ref<engine::GameObject> staright2;
  // Colliders off while a step is under way (the other tools' grab areas), never this tip's.
  std::vector<engine::Ref<engine::BoxCollider2D>> ToolCollider;
  // The draggable tool that carries this tip.
  engine::Ref<engine::GameObject> _parentObject;
  // Completion effects: at least two.
  std::vector<engine::Ref<engine::ParticleSystem>> hit;
  // The working sound: its object sounds while it is active.
  engine::Ref<engine::GameObject> audio;
  engine::Ref<engine::GameObject> nextbtn;

  // The next button: opens the level-complete pop-up.
  void OnClickNext();
  // Coins fly from `position` through the first coin handler of the scene.
  void GiveCoin(engine::Transform& position);
  // The tool stops being draggable and goes back to where it was grabbed.
  void MovetoPosition();
  // The end of the rest: every spot hidden and armed again, and the tool draggable again.
  void WaitMaskActive();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  void CompleteStep(engine::GameObject& spot);
  bool isStraightenerTip() const;
};
