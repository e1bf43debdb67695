// A level-complete screen made of world sprites and sprite buttons: it bounces in, shows a
// puppy that changes its picture after a moment, plays one of the "particle1".."particle12"
// sounds, and hides itself when its next button is pressed.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"

namespace engine {
class SpriteRenderer;
}

class LevelCompleteManager : public engine::Behaviour {
 public:
  // The screen that started last (null once its scene is gone).
  static inline engine::Shared<engine::Ref<LevelCompleteManager>> Instance{nullptr};

  engine::Ref<engine::SpriteRenderer> _PuppyObj;
  std::vector<engine::SpriteAsset> _PuppySprt1;  // at least 4 pictures
  std::vector<engine::SpriteAsset> _PuppySprt2;  // at least 3 pictures
  engine::Ref<engine::GameObject> _DisAbleBtn;   // optional, with a sprite button
  engine::Ref<engine::GameObject> _NextBtn;      // with a sprite button and a sprite
  int _ActivePuppy = 1;

  void changePuppySprt();
  void OnClickNextBtn();
  void ActiveNextBtn();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Start() override;
};
