// The facial level's coordinator: the face-pack menu's choices (which pack shows on the face
// and which brush comes out), the cucumber count shared by both slices, and the level's next
// button into the level-complete pop-up.
#pragma once

#include <vector>

#include "engine/Assets.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class MainFaicial_Controller : public engine::Behaviour {
 public:
  // The live coordinator; null before it starts and once its scene is gone.
  static inline engine::Shared<engine::Ref<MainFaicial_Controller>> instance{nullptr};

  // The face-pack layer on the face, and one picture per choice button, in button order.
  engine::Ref<engine::SpriteRenderer> maskobject;
  std::vector<engine::SpriteAsset> masking;
  // One brush per choice, same order; inactive until chosen.
  std::vector<engine::Ref<engine::GameObject>> _tool;
  // The face-pack menu.
  engine::Ref<engine::GameObject> _faicialTool;
  // Cucumber slices laid on the eyes in the current pass.
  int _cucamberCount = 0;

  // A choice button, numbered from 1.
  void Mask_brush(int a);
  // The next button: opens the level-complete pop-up.
  void OnclickNext();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Start() override;
};
